// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/page_setup.h"

#include <QFileInfo>

#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"

namespace kirevan {

PageSetup PageSetup::read(const SettingsStore& store) {
    return {readStringSetting(store, Setting::PageSetupHeader), readStringSetting(store, Setting::PageSetupFooter)};
}

void writePageSetup(SettingsStore& store, const PageSetup& values) {
    // The messages the page-setup values have always been reported with:
    // the settings file cannot be opened for writing, or one value fails.
    const QFileInfo file(store.filePath());
    const QFileInfo folder(file.absolutePath());
    if (file.exists() ? !file.isWritable() : (folder.exists() && !folder.isWritable()))
        throw PageSetupError("RegOpenKeyEx() failed.");
    writeSetting(store, Setting::PageSetupHeader, values.header);
    try {
        store.commit();
    } catch (const SettingsWriteError&) {
        throw PageSetupError("RegSetValueEx() failed for header.");
    }
    writeSetting(store, Setting::PageSetupFooter, values.footer);
    try {
        store.commit();
    } catch (const SettingsWriteError&) {
        throw PageSetupError("RegSetValueEx() failed for footer.");
    }
}

}  // namespace kirevan
