// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// The entry that starts the program when the user logs in.
class Autostart {
public:
    virtual ~Autostart() = default;
    // On: the entry is written (created or replaced); off: it is removed (a
    // missing entry is no error). When it cannot be written nothing happens.
    virtual void RunAtStartupEntry(bool on) = 0;
};

// The desktop's autostart entry for this user: a .desktop file in the
// autostart folder of the user's config folder (XDG_CONFIG_HOME honoured).
class XdgAutostart : public Autostart {
public:
    // `programPath`: the full path of the program file to start.
    explicit XdgAutostart(QString programPath, QString folder = defaultFolder());
    void RunAtStartupEntry(bool on) override;

    QString entryPath() const;
    static QString defaultFolder();
    // The Exec key's value starting `programPath` with no arguments.
    static QString execValue(const QString& programPath);
    // What the entry starts for `programPath`: the installed link in the bin
    // folder when it leads to this very program (its name stays the same
    // across upgrades), otherwise the program itself.
    static QString launcherFor(const QString& programPath);

private:
    QString programPath_;
    QString folder_;
};

}  // namespace kirevan
