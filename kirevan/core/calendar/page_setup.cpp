// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/page_setup.h"

#include <QFileInfo>

#include "core/settings/settings_store.h"

namespace kirevan {
namespace {

const QString kHeaderKey = QStringLiteral("PageSetup/header");
const QString kFooterKey = QStringLiteral("PageSetup/footer");

}  // namespace

PageSetup PageSetup::read(const SettingsStore& store) {
    const PageSetup defaults;
    return {store.readString(kHeaderKey, defaults.header), store.readString(kFooterKey, defaults.footer)};
}

void writePageSetup(SettingsStore& store, const PageSetup& values) {
    // The messages the page-setup values have always been reported with:
    // the settings file cannot be opened for writing, or one value fails.
    const QFileInfo file(store.filePath());
    const QFileInfo folder(file.absolutePath());
    if (file.exists() ? !file.isWritable() : (folder.exists() && !folder.isWritable()))
        throw PageSetupError("RegOpenKeyEx() failed.");
    store.writeString(kHeaderKey, values.header);
    try {
        store.commit();
    } catch (const SettingsWriteError&) {
        throw PageSetupError("RegSetValueEx() failed for header.");
    }
    store.writeString(kFooterKey, values.footer);
    try {
        store.commit();
    } catch (const SettingsWriteError&) {
        throw PageSetupError("RegSetValueEx() failed for footer.");
    }
}

}  // namespace kirevan
