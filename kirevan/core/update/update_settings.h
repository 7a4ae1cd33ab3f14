// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

class SettingsStore;

// Where the update check asks for the newest version. A stored setting,
// only read: a moved server needs no new program.
struct UpdateSettings {
    static constexpr const char* kVersionAddressKey = "VersionAddress";
    static constexpr const char* kDefaultVersionAddress =
        "https://software.orvanel.org/software/kirevan/download/version";

    QString versionAddress = QString::fromLatin1(kDefaultVersionAddress);

    static UpdateSettings read(const SettingsStore& store);
};

}  // namespace kirevan
