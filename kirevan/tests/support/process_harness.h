// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Running the built programs as child processes, with a settings folder of
// the test's own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <signal.h>

#include "support/wait.h"

namespace kirevan::testing {

inline const QString kBinDir = QStringLiteral(KIREVAN_BIN_DIR);

struct ProcessResult {
    int exitCode = -1;
    QString out, err;
};

inline ProcessResult runProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                                int timeoutMs = 30000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << program.toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A program started in the background (a running Kirevan) and everything it
// printed so far; killed when the object goes, as a crash would end it.
struct StartedProgram {
    std::unique_ptr<QProcess> process;
    QByteArray out, err;

    static std::unique_ptr<StartedProgram> start(const QString& program, const QProcessEnvironment& env) {
        auto started = std::make_unique<StartedProgram>();
        started->process = std::make_unique<QProcess>();
        started->process->setProcessEnvironment(env);
        started->process->start(program);
        return started;
    }

    void read() {
        out += process->readAllStandardOutput();
        err += process->readAllStandardError();
    }
    // Reads until `line` appears, the program ends or the time is up.
    bool waitForLine(const char* line, int ms = kWaitMs) {
        waitFor(
            std::string("the line \"") + line + "\" or the end",
            [&] {
                read();
                return out.contains(line) || process->state() == QProcess::NotRunning;
            },
            true, ms);
        read();
        return out.contains(line);
    }
    bool waitForEnd(int ms = kWaitMs) {
        const bool ended = process->state() == QProcess::NotRunning ||
                           process->waitForFinished(static_cast<int>(ms * timeoutFactor()));
        read();
        return ended;
    }
    qint64 pid() const { return process->processId(); }
    ~StartedProgram() {
        if (!process || process->state() == QProcess::NotRunning) return;
        ::kill(pid_t(process->processId()), SIGCONT);  // a stopped one is killed too
        process->kill();
        process->waitForFinished(5000);
    }
};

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

// A traced Kirevan on the offscreen platform in a home of its own, with a
// private runtime folder and an instance name of its own, so it never meets
// another test's copy. prepare() skips the test when the almanac library is
// not built (its message box would come first and wait for a click).
class TrayHome {
protected:
    void prepare(const char* instancePrefix) {
        if (!QFile::exists(kBinDir + QStringLiteral("/libalmacore.so")))
            GTEST_SKIP() << "the almanac library is not built (its message box would wait for a click)";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(runtime()));
        ASSERT_TRUE(QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        env = home.env;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("KIREVAN_INSTANCE_NAME"),
                   QLatin1String(instancePrefix) + QString::number(QCoreApplication::applicationPid()));
        env.insert(QStringLiteral("KIREVAN_TRACE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    QString runtime() const { return home.filePath(QStringLiteral("runtime")); }
    QString instanceFile(const char* suffix) const {
        return runtime() + '/' + env.value(QStringLiteral("KIREVAN_INSTANCE_NAME")) + QLatin1String(suffix);
    }
    std::unique_ptr<StartedProgram> start() { return StartedProgram::start(kBinDir + QStringLiteral("/Kirevan"), env); }

    TestHome home;
    QProcessEnvironment env;
};

}  // namespace kirevan::testing
