// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include "core/files/private_folder.h"
#include "core/files/whole_file.h"

namespace kirevan {
namespace {

// QSettings hands back a list for an unquoted text with commas in it.
QString textOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

}  // namespace

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvanel"),
                                            QStringLiteral("Kirevan"))) {}

SettingsStore::SettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::filePath() const { return settings_->fileName(); }

int SettingsStore::readInteger(const QString& key, int defaultValue) const {
    const QVariant v = value(key);
    if (!v.isValid()) return defaultValue;
    bool ok = false;
    const int value = QLocale::c().toInt(textOf(v).trimmed(), &ok);
    return ok ? value : defaultValue;
}

bool SettingsStore::readBool(const QString& key, bool defaultValue) const {
    const QVariant v = value(key);
    if (!v.isValid()) return defaultValue;
    const QString text = textOf(v).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const qlonglong value = QLocale::c().toLongLong(text, &ok);
    return ok ? value != 0 : defaultValue;
}

double SettingsStore::readFloat(const QString& key, double defaultValue) const {
    const QVariant v = value(key);
    if (!v.isValid()) return defaultValue;
    bool ok = false;
    const double value = QLocale::c().toDouble(textOf(v).trimmed(), &ok);
    return ok ? value : defaultValue;
}

QString SettingsStore::readString(const QString& key, const QString& defaultValue) const {
    const QVariant v = value(key);
    return v.isValid() ? textOf(v) : defaultValue;
}

void SettingsStore::writeInteger(const QString& key, int value) { store(key, QString::number(value)); }

void SettingsStore::writeBool(const QString& key, bool value) {
    store(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::writeFloat(const QString& key, double value) {
    store(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void SettingsStore::writeString(const QString& key, const QString& value) { store(key, value); }

QVariant SettingsStore::value(const QString& key) const {
    const auto written = pending_.constFind(key);
    if (written != pending_.constEnd()) return QVariant(*written);
    return isRemoved(key) ? QVariant() : settings_->value(key);
}

void SettingsStore::store(const QString& key, const QString& text) { pending_.insert(key, text); }

bool SettingsStore::remove(const QString& key) {
    const QString prefix = key + QLatin1Char('/');
    bool found = false;
    for (const QString& k : settings_->allKeys())
        if (!isRemoved(k) && (k == key || k.startsWith(prefix))) found = true;
    for (auto i = pending_.begin(); i != pending_.end();) {
        if (i.key() == key || i.key().startsWith(prefix)) {
            found = true;
            i = pending_.erase(i);
        } else {
            ++i;
        }
    }
    // Left out of the file the next commit writes; the file itself is only
    // ever replaced whole.
    if (found) removed_ << key;
    return found;
}

bool SettingsStore::isRemoved(const QString& key) const {
    for (const QString& r : removed_)
        if (key == r || key.startsWith(r + QLatin1Char('/'))) return true;
    return false;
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

QString SettingsStore::storeWhole(const QString& path) {
    // A link to the settings (a managed dotfile) stays a link.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : path;
    const QString folder = QFileInfo(target).absolutePath();
    const QString pattern = folder + QStringLiteral("/.Kirevan-XXXXXX.ini");

    // QSettings writes the text, into a name of its own.
    QTemporaryFile written(pattern);
    if (!written.open()) return written.errorString();
    written.close();
    QMap<QString, QVariant> expected;
    for (const QString& key : settings_->allKeys())
        if (!isRemoved(key)) expected.insert(key, settings_->value(key));
    for (auto i = pending_.constBegin(); i != pending_.constEnd(); ++i) expected.insert(i.key(), *i);
    {
        QSettings text(written.fileName(), QSettings::IniFormat);
        for (auto i = expected.constBegin(); i != expected.constEnd(); ++i) text.setValue(i.key(), *i);
        text.sync();
        if (text.status() != QSettings::NoError) return QStringLiteral("the file could not be written");
    }
    QFile staged(written.fileName());
    if (!staged.open(QIODevice::ReadOnly)) return staged.errorString();
    const QByteArray bytes = staged.readAll();
    staged.close();

    // Copied whole into a second name, which QSettings has not seen and so
    // reads from disk: it must give back every value.
    QTemporaryFile checked(pattern);
    if (!checked.open()) return checked.errorString();
    checked.close();
    if (const FileWrite copy = writeWholeFile(checked.fileName(), bytes); !copy.ok()) return copy.error;
    {
        const QSettings back(checked.fileName(), QSettings::IniFormat);
        bool whole = back.status() == QSettings::NoError && back.allKeys().size() == expected.size();
        for (auto i = expected.constBegin(); whole && i != expected.constEnd(); ++i)
            whole = textOf(back.value(i.key())) == textOf(*i);
        if (!whole) {
            // Cut short without a word: a full disk or a size limit. Writing
            // as much again ourselves tells which.
            QTemporaryFile probe(pattern);
            if (probe.open()) {
                probe.close();
                const FileWrite tried = writeWholeFile(probe.fileName(), QByteArray(bytes.size() + 64 * 1024, '\n'));
                if (!tried.ok()) return tried.error;
            }
            return QStringLiteral("the file could not be written whole");
        }
    }
    if (std::rename(QFile::encodeName(checked.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return systemError(errno);
    checked.setAutoRemove(false);  // it is the settings file now
    return {};
}

void SettingsStore::commit() {
    // QSettings keeps the first error it met (a corrupt file read earlier
    // hides a later access error), so check the file's writability too.
    const QFileInfo file(filePath());
    const bool writable = file.exists()
                              ? file.isWritable()
                              : QFileInfo(file.absolutePath()).isWritable() || !QFileInfo::exists(file.absolutePath());
    QString reason;
    if (!writable || file.isDir() || !QDir().mkpath(file.absolutePath())) {
        reason = whyNotWritable(filePath());
        if (reason.isEmpty()) reason = QStringLiteral("the file could not be written");
    } else if (!pending_.isEmpty() || !removed_.isEmpty()) {
        reason = storeWhole(filePath());
        if (!reason.isEmpty()) reason = reason.toLower();
    }
    if (!reason.isEmpty())
        throw SettingsWriteError(QStringLiteral("Unable to create key '%1': %2").arg(filePath(), reason));
    pending_.clear();
    removed_.clear();
    settings_->sync();  // reads the new file
}

}  // namespace kirevan
