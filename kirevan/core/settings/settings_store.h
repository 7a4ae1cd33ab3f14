// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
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
// of their type. Reads never fail: a missing or unreadable value gives the
// caller's default. Writes are collected and stored atomically by commit():
// the new file is written beside the old one, read back to check that it
// holds every value (a full disk must not leave a cut file that reads as
// other settings), and only then put in its place.
class SettingsStore {
public:
    // The user's own settings file.
    SettingsStore();
    // A settings file at an explicit path (tests, tools).
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();

    QString filePath() const;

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
    // folder cannot be written.
    void commit();

    // Why a file at `path` cannot be written (its folder made, a file beside
    // it created and filled); empty when nothing stops it.
    static QString whyNotWritable(const QString& path);

private:
    QVariant value(const QString& key) const;
    void store(const QString& key, const QString& text);
    // Why the collected values could not be stored; empty when they were.
    QString storeWhole(const QString& path);

    std::unique_ptr<QSettings> settings_;  // only read: QSettings misses a write that fails when flushed
    QMap<QString, QString> pending_;       // written, not yet committed
    QStringList removed_;                  // keys and groups left out of the next commit
    bool isRemoved(const QString& key) const;
};

}  // namespace kirevan
