// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include "core/files/private_folder.h"
#include "core/files/whole_file.h"

namespace kirevan {
namespace {

// QSettings hands back a list for an unquoted text with commas in it.
QString textOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

// Lines QSettings cannot read (it does not always say so in its status):
// anything but an empty line, a comment, a [section], a continued value or
// key=value with a key.
bool hasUnreadableLines(const QByteArray& bytes) {
    if (bytes.contains('\0')) return true;
    bool continued = false;
    // QSettings skips a UTF-8 byte order mark an editor may have saved.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        const bool continuation = continued;
        continued = line.endsWith('\\');
        if (continuation || line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || line.left(eq).trimmed().isEmpty()) return true;
    }
    return false;
}

// The values QSettings reads from `bytes`; `clean` is false when it met
// lines it could not read. QSettings only reads files, and never the user's
// own: a FIFO there would stop it for good. So it reads a private copy.
QMap<QString, QVariant> iniValues(const QByteArray& bytes, bool& clean, QString& error) {
    QMap<QString, QVariant> values;
    QTemporaryFile copy;
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush()) {
        error = copy.errorString();
        return values;
    }
    copy.close();
    const QSettings ini(copy.fileName(), QSettings::IniFormat);
    clean = ini.status() == QSettings::NoError && !hasUnreadableLines(bytes);
    for (const QString& key : ini.allKeys()) values.insert(key, key.isEmpty() ? QVariant() : ini.value(key));
    return values;
}

// The INI text QSettings writes for `values`, in a new file in `folder`
// (where a full disk or a size limit shows); empty with `error` set when
// it could not be written.
QByteArray iniText(const QMap<QString, QVariant>& values, const QString& folder, QString& error) {
    QTemporaryFile written(folder + QStringLiteral("/.Kirevan-XXXXXX.ini"));
    if (!written.open()) {
        error = written.errorString();
        return {};
    }
    written.close();
    {
        QSettings text(written.fileName(), QSettings::IniFormat);
        for (auto i = values.constBegin(); i != values.constEnd(); ++i) text.setValue(i.key(), *i);
        text.sync();
        if (text.status() != QSettings::NoError) {
            error = QStringLiteral("the file could not be written");
            return {};
        }
    }
    QFile staged(written.fileName());
    if (!staged.open(QIODevice::ReadOnly)) {
        error = staged.errorString();
        return {};
    }
    return staged.readAll();
}

bool sameValues(const QMap<QString, QVariant>& a, const QMap<QString, QVariant>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.constBegin(); i != a.constEnd(); ++i)
        if (!b.contains(i.key()) || textOf(b.value(i.key())) != textOf(*i)) return false;
    return true;
}

// A name beside `path` for the file as it was, not taken yet.
QString brokenCopyName(const QString& path) {
    const QString base = path + QStringLiteral(".broken-") + QDate::currentDate().toString(Qt::ISODate);
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

// The repairs not told yet, by file.
QMutex repairsMutex;
QHash<QString, QString> untoldRepairs;

}  // namespace

std::optional<QString> SettingsStore::takeRepair(const QString& path) {
    const QMutexLocker lock(&repairsMutex);
    const auto it = untoldRepairs.constFind(path);
    if (it == untoldRepairs.constEnd()) return std::nullopt;
    const QString copy = *it;
    untoldRepairs.erase(it);
    return copy;
}

SettingsStore::SettingsStore() : SettingsStore(userFilePath()) {}

SettingsStore::SettingsStore(const QString& filePath) : path_(filePath) { load(); }

SettingsStore::~SettingsStore() = default;

QString SettingsStore::userFilePath() {
    // Where QSettings keeps an INI file of the user's scope.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orvanel/Kirevan.ini");
}

QString SettingsStore::filePath() const { return path_; }

void SettingsStore::load() {
    const FileRead file = readWholeFile(path_, kListFileLimit);
    if (file.missing) return;
    if (!file.ok()) {
        readError_ = file.error;
        return;
    }
    bool clean = true;
    QString error;
    const QMap<QString, QVariant> read = iniValues(file.data, clean, error);
    if (!error.isEmpty()) {
        readError_ = error;
        return;
    }
    // Only what QSettings writes and reads back the same can be stored
    // again: an empty key, say, reads but can never be written.
    QMap<QString, QVariant> kept;
    for (auto i = read.constBegin(); i != read.constEnd(); ++i)
        if (!i.key().isEmpty()) kept.insert(i.key(), *i);
    const QByteArray text = iniText(kept, QDir::tempPath(), error);
    bool again = true;
    const QMap<QString, QVariant> back = error.isEmpty() ? iniValues(text, again, error) : QMap<QString, QVariant>();
    // A check that could not be made (no room for its copy, say) judges
    // nothing: the file is then neither cut nor set aside.
    const bool checked = error.isEmpty();
    for (auto i = kept.begin(); checked && i != kept.end();) {
        if (back.contains(i.key()) && textOf(back.value(i.key())) == textOf(*i)) ++i;
        else i = kept.erase(i);
    }
    values_ = kept;
    if (!checked || (clean && kept.size() == read.size())) return;
    repair(file.data);
}

void SettingsStore::repair(const QByteArray& bytes) {
    repaired_ = true;
    // The file as it was goes aside first; without that copy it is left alone
    // until a save replaces it.
    const QString aside = brokenCopyName(path_);
    if (!writeWholeFile(aside, bytes).ok()) return;
    // Stored whole at once, so the next start finds nothing to set aside;
    // when that fails the copy goes, or every start would add one.
    if (storeWhole(values_).isEmpty()) brokenCopy_ = aside;
    else QFile::remove(aside);
    const QMutexLocker lock(&repairsMutex);
    untoldRepairs.insert(path_, brokenCopy_);
}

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
    return isRemoved(key) ? QVariant() : values_.value(key);
}

void SettingsStore::store(const QString& key, const QString& text) { pending_.insert(key, text); }

bool SettingsStore::remove(const QString& key) {
    const QString prefix = key + QLatin1Char('/');
    bool found = false;
    for (const QString& k : values_.keys())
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

QMap<QString, QVariant> SettingsStore::valuesToStore() const {
    QMap<QString, QVariant> values;
    for (auto i = values_.constBegin(); i != values_.constEnd(); ++i)
        if (!isRemoved(i.key())) values.insert(i.key(), *i);
    for (auto i = pending_.constBegin(); i != pending_.constEnd(); ++i) values.insert(i.key(), *i);
    return values;
}

QString SettingsStore::storeWhole(const QMap<QString, QVariant>& values) {
    const QString folder = QFileInfo(path_).absolutePath();
    QString error;
    const QByteArray bytes = iniText(values, folder, error);
    if (!error.isEmpty()) return error;
    // Read back from the bytes themselves: they must give back every value.
    bool clean = true;
    if (!sameValues(values, iniValues(bytes, clean, error)) || !clean) {
        if (!error.isEmpty()) return error;
        // Cut short without a word: a full disk or a size limit. Writing as
        // much again ourselves tells which.
        QTemporaryFile probe(folder + QStringLiteral("/.Kirevan-XXXXXX.ini"));
        if (probe.open()) {
            probe.close();
            const FileWrite tried = writeWholeFile(probe.fileName(), QByteArray(bytes.size() + 64 * 1024, '\n'));
            if (!tried.ok()) return tried.error;
        }
        return QStringLiteral("the file could not be written whole");
    }
    // The one writer: a link to the settings (a managed dotfile) stays a
    // link, and only a regular file behind it is ever replaced.
    const FileWrite placed = writeWholeFile(path_, bytes);
    if (!placed.ok()) return placed.error;
    values_ = values;
    return {};
}

void SettingsStore::commit() {
    // Never replace what could not be read: a device, a FIFO, a file too
    // large to be ours, one we may not read.
    QString reason = readError_;
    // The file's writability is checked first: the write's own failure can
    // be less telling.
    const QFileInfo file(filePath());
    const bool writable = file.exists()
                              ? file.isWritable()
                              : QFileInfo(file.absolutePath()).isWritable() || !QFileInfo::exists(file.absolutePath());
    if (reason.isEmpty() && (!writable || file.isDir() || !QDir().mkpath(file.absolutePath()))) {
        reason = whyNotWritable(filePath());
        if (reason.isEmpty()) reason = QStringLiteral("the file could not be written");
    }
    if (reason.isEmpty() && (!pending_.isEmpty() || !removed_.isEmpty()))
        reason = storeWhole(valuesToStore()).toLower();
    if (!reason.isEmpty())
        throw SettingsWriteError(QStringLiteral("Unable to create key '%1': %2").arg(filePath(), reason));
    pending_.clear();
    removed_.clear();
}

}  // namespace kirevan
