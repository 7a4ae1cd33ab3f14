// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QVariant>
#include <optional>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kirevan {

// A settings write that could not be stored: "Unable to create key '<path>':
// <reason>".
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The per-user typed key/value store of every setting: an INI file under the
// user's config folder (Orvanel/Kirevan.ini), values kept as text in the form
// of their type. The file is read once, when the store is made, through
// readWholeFile(): a FIFO, device, socket or folder at its name (or behind a
// link there), or a file larger than 64 MB, is not read (readError() says
// why), its settings are the defaults, and commit() refuses to replace it.
// Reads never fail: a missing or unreadable value gives the caller's default.
// Writes are collected and stored atomically by commit(): the new file is
// written beside the old one, read back to check that it holds every value
// (a full disk must not leave a cut file that reads as other settings), and
// only then put in its place. A link to the file stays a link.
//
// A file with lines that cannot be read (an empty key, garbage) keeps the
// values that can be: the file as it was is copied aside
// ("Kirevan.ini.broken-<date>") and replaced by those values at once, so
// every later save works; takeRepair() tells whoever informs the user.
class SettingsStore {
public:
    // The user's own settings file.
    SettingsStore();
    // A settings file at an explicit path (tests, tools).
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();

    // The user's own settings file's path, without reading it.
    static QString userFilePath();

    QString filePath() const;
    // Why the file at the path could not be read; empty when it was read,
    // or when there is none.
    QString readError() const { return readError_; }
    // This store found lines it could not read and kept the rest.
    bool wasRepaired() const { return repaired_; }
    // Where the file as it was was copied; empty when it could not be.
    QString brokenCopy() const { return brokenCopy_; }
    // Whether any store of this process set the file at `path` aside since
    // the last call, and the copy it made (empty when none could be made):
    // the first to open the file need not be the one that tells the user.
    static std::optional<QString> takeRepair(const QString& path);

    int readInteger(const QString& key, int defaultValue) const;
    bool readBool(const QString& key, bool defaultValue) const;
    double readFloat(const QString& key, double defaultValue) const;
    QString readString(const QString& key, const QString& defaultValue) const;

    void writeInteger(const QString& key, int value);
    void writeBool(const QString& key, bool value);
    void writeFloat(const QString& key, double value);
    void writeString(const QString& key, const QString& value);
    // Removes a key, or a group with all its keys; false when there was none.
    bool remove(const QString& key);

    // Stores what was written; throws SettingsWriteError when the file or its
    // folder cannot be written, or the file there could not be read.
    void commit();

    // Why a file at `path` cannot be written (its folder made, a file beside
    // it created and filled); empty when nothing stops it.
    static QString whyNotWritable(const QString& path);

private:
    void load();
    void repair(const QByteArray& bytes);
    QVariant value(const QString& key) const;
    void store(const QString& key, const QString& text);
    // Why `values` could not be stored; empty when they were.
    QString storeWhole(const QMap<QString, QVariant>& values);
    QMap<QString, QVariant> valuesToStore() const;

    QString path_;
    QMap<QString, QVariant> values_;  // as read from the file
    QMap<QString, QString> pending_;  // written, not yet committed
    QStringList removed_;             // keys and groups left out of the next commit
    bool isRemoved(const QString& key) const;
    QString readError_;
    bool repaired_ = false;
    QString brokenCopy_;
};

}  // namespace kirevan
