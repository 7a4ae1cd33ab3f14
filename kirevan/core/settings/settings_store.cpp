// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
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

bool SettingsStore::remove(const QString& key) {
    if (!settings_->contains(key) && !settings_->childGroups().contains(key)) return false;
    settings_->remove(key);
    return true;
}

QString SettingsStore::whyNotWritable(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir()) return QStringLiteral("it is a folder");
    const QString folder = file.absolutePath();
    if (!QDir().mkpath(folder)) {
        // Find the part of the path that stops the folder from being made.
        QFileInfo part(folder);
        while (!part.exists() && part.absolutePath() != part.absoluteFilePath()) part = QFileInfo(part.absolutePath());
        if (!part.isDir()) return QStringLiteral("%1 is not a folder").arg(part.absoluteFilePath());
        return QStringLiteral("permission denied");
    }
    // The same steps an atomic save takes: a new file beside it, written out.
    QTemporaryFile probe(folder + QStringLiteral("/.kirevan-XXXXXX"));
    if (!probe.open()) return probe.errorString().toLower();
    const QByteArray block(4096, '\n');
    if (probe.write(block) != block.size() || !probe.flush()) return probe.errorString().toLower();
    if (file.exists() && !file.isWritable()) return QStringLiteral("permission denied");
    return {};
}

void SettingsStore::commit() {
    // QSettings keeps the first error it met (a corrupt file read earlier
    // hides a later access error), so check the file's writability too.
    const QFileInfo file(filePath());
    const bool writable = file.exists() ? file.isWritable() : QFileInfo(file.absolutePath()).isWritable() ||
                                                                   !QFileInfo::exists(file.absolutePath());
    settings_->sync();
    if (!writable || settings_->status() == QSettings::AccessError) {
        QString reason = whyNotWritable(filePath());
        if (reason.isEmpty()) reason = QStringLiteral("the file could not be written");
        throw SettingsWriteError(QStringLiteral("Unable to create key '%1': %2").arg(filePath(), reason));
    }
}

}  // namespace kirevan
