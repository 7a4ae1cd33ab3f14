// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The almanac library the programs load, from the bin folder where the
// build puts it beside them.

#include <gtest/gtest.h>

#include "core/almanac/almanac_library.h"

namespace kirevan::testing {

inline void loadRealAlmanac(AlmanacLibrary& library) {
    ASSERT_TRUE(library.load(QStringLiteral(KIREVAN_BIN_DIR))) << library.detail().toStdString();
}

}  // namespace kirevan::testing
