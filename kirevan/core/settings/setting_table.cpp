// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/setting_table.h"

#include "core/settings/settings_store.h"
#include "core/tray/web_addresses.h"

namespace kirevan {

QString settingKey(Setting s) {
    const std::string_view key = settingRow(s).key;
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

int readIntegerSetting(const SettingsStore& store, Setting s) {
    const SettingRow& row = settingRow(s);
    const int fallback = std::get<int>(row.defaultValue);
    const int value = store.readInteger(settingKey(s), fallback);
    // A hand-edited value the menu cannot show reads as the default.
    if (row.values != RadioGroup::None && !itemOfValue(row.values, value)) return fallback;
    return value;
}

bool readBoolSetting(const SettingsStore& store, Setting s) {
    return store.readBool(settingKey(s), std::get<bool>(settingRow(s).defaultValue));
}

double readFloatSetting(const SettingsStore& store, Setting s) {
    return store.readFloat(settingKey(s), std::get<double>(settingRow(s).defaultValue));
}

QString readStringSetting(const SettingsStore& store, Setting s) {
    const QString fallback = QString::fromUtf8(std::get<const char*>(settingRow(s).defaultValue));
    const QString value = store.readString(settingKey(s), fallback);
    if (!holdsWebAddress(s)) return value;
    // Opened or asked as it is: anything but a web address (file:, a
    // command) could read or start something on this computer.
    const QString address = value.trimmed();
    return isWebAddress(QUrl(address, QUrl::StrictMode)) ? address : fallback;
}

void writeSetting(SettingsStore& store, Setting s, int value) { store.writeInteger(settingKey(s), value); }
void writeSetting(SettingsStore& store, Setting s, bool value) { store.writeBool(settingKey(s), value); }
void writeSetting(SettingsStore& store, Setting s, double value) { store.writeFloat(settingKey(s), value); }
void writeSetting(SettingsStore& store, Setting s, const QString& value) { store.writeString(settingKey(s), value); }

}  // namespace kirevan
