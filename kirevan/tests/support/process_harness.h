// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Running the built programs as child processes, with a settings folder of
// the test's own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kirevan::testing {

inline const QString kBinDir = QStringLiteral(KIREVAN_BIN_DIR);

struct ProcessResult {
    int exitCode = -1;
    QString out, err;
};

inline ProcessResult runProcess(const QString& program, const QStringList& args,
                                const QProcessEnvironment& env, int timeoutMs = 30000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << program.toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A temporary home: XDG_CONFIG_HOME points into it, so the programs read
// and write settings there and never the user's own.
class TestHome {
public:
    TestHome() : env(QProcessEnvironment::systemEnvironment()) {
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    }
    bool isValid() const { return dir.isValid(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }
    QString settingsFile() const { return dir.filePath(QStringLiteral("config/Orvanel/Kirevan.ini")); }

    void writeSettings(const QByteArray& ini) const {
        QDir().mkpath(dir.filePath(QStringLiteral("config/Orvanel")));
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }

    QTemporaryDir dir;
    QProcessEnvironment env;
};

}  // namespace kirevan::testing
