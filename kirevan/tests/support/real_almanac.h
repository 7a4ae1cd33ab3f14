// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The almanac library the programs load, from the bin folder where the
// build puts it beside them.

#include <gtest/gtest.h>

#include "core/almanac/almanac_library.h"
#include "core/settings/settings_model.h"

namespace kirevan::testing {

// The place most calendar tests show: its months have every special day.
inline SettingsInForce kathmandu() {
    SettingsInForce s;
    s.Latitude = 27.6667;
    s.Longitude = 85.4333;
    s.TimeZone = 5.75;
    s.LocationName = QStringLiteral("Kathmandu");
    s.CountryName = QStringLiteral("Nepal");
    return s;
}

inline void loadRealAlmanac(AlmanacLibrary& library) {
    ASSERT_TRUE(library.load(QStringLiteral(KIREVAN_BIN_DIR))) << library.detail().toStdString();
}

// A test suite sharing one loaded library: loading it once per suite, not
// once per test, keeps the suites quick.
class RealAlmanacTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = new AlmanacLibrary;
        loadRealAlmanac(*library);
    }
    static void TearDownTestSuite() {
        library->unload();
        delete library;
        library = nullptr;
    }
    static inline AlmanacLibrary* library = nullptr;
};

}  // namespace kirevan::testing
