// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_store.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace kirevan {
namespace {

// QSettings hands back a list for an unquoted text with commas in it.
QString textOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

}  // namespace

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Orvanel"), QStringLiteral("Kirevan"))) {}

SettingsStore::SettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::filePath() const { return settings_->fileName(); }

int SettingsStore::readInteger(const QString& key, int defaultValue) const {
    const QVariant v = settings_->value(key);
    if (!v.isValid()) return defaultValue;
    bool ok = false;
    const int value = QLocale::c().toInt(textOf(v).trimmed(), &ok);
    return ok ? value : defaultValue;
}

bool SettingsStore::readBool(const QString& key, bool defaultValue) const {
    const QVariant v = settings_->value(key);
    if (!v.isValid()) return defaultValue;
    const QString text = textOf(v).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const qlonglong value = QLocale::c().toLongLong(text, &ok);
    return ok ? value != 0 : defaultValue;
}

double SettingsStore::readFloat(const QString& key, double defaultValue) const {
    const QVariant v = settings_->value(key);
    if (!v.isValid()) return defaultValue;
    bool ok = false;
    const double value = QLocale::c().toDouble(textOf(v).trimmed(), &ok);
    return ok ? value : defaultValue;
}

QString SettingsStore::readString(const QString& key, const QString& defaultValue) const {
    const QVariant v = settings_->value(key);
    return v.isValid() ? textOf(v) : defaultValue;
}

void SettingsStore::writeInteger(const QString& key, int value) {
    settings_->setValue(key, QString::number(value));
}

void SettingsStore::writeBool(const QString& key, bool value) {
    settings_->setValue(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::writeFloat(const QString& key, double value) {
    settings_->setValue(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void SettingsStore::writeString(const QString& key, const QString& value) {
    settings_->setValue(key, value);
}

void SettingsStore::commit() {
    // QSettings keeps the first error it met (a corrupt file read earlier
    // hides a later access error), so check the file's writability too.
    const QFileInfo file(filePath());
    const bool writable = file.exists() ? file.isWritable() : QFileInfo(file.absolutePath()).isWritable() ||
                                                                   !QFileInfo::exists(file.absolutePath());
    settings_->sync();
    if (!writable || settings_->status() == QSettings::AccessError)
        throw SettingsWriteError(QStringLiteral("Unable to create key '%1'").arg(filePath()));
}

}  // namespace kirevan
