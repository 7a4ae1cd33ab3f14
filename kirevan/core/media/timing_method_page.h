// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

class SettingsStore;

// The page the About window's credit for the sunrise and sunset method
// opens: an explanation of the kind of computation the program makes. A
// stored setting, only read.
struct TimingMethodPage {
    static constexpr const char* kKey = "TimingMethodPage";
    static constexpr const char* kDefault = "https://en.wikipedia.org/wiki/Sunrise_equation";

    QString address = QString::fromLatin1(kDefault);

    static TimingMethodPage read(const SettingsStore& store);
};

}  // namespace kirevan
