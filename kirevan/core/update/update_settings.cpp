// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_settings.h"

#include "core/settings/settings_store.h"

namespace kirevan {

// Reads the version address from the settings store, with the struct's built-in default passed
// along as the fallback.
UpdateSettings UpdateSettings::read(const SettingsStore& store) {
    UpdateSettings s;
    s.versionAddress = store.readString(QString::fromLatin1(kVersionAddressKey), s.versionAddress);
    return s;
}

}  // namespace kirevan
