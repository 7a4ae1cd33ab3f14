// SPDX-License-Identifier: GPL-3.0-or-later
// The password in a real secret store: GNOME Keyring's daemon on the
// test's own session bus (dbus-run-session), its login keyring made and
// unlocked with a test password (with an empty one the daemon asks a
// prompter, which a test machine has not), in folders of the test's own.

#include "platform/secret_store.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/test_printers.h"
#include "support/wait.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Until the store calls back, a result counts as Failed, so a call that times out matches neither
// Done nor NotFound in the test below.
struct Result {
    bool finished = false;
    SecretStore::Outcome outcome = SecretStore::Outcome::Failed;
    QString secret;
};

// Turns a call that answers through a callback into one with a return value: the callback fills r
// while waitFor waits for finished. A timeout fails the test but still returns the untouched
// Result.
template <typename Call>
Result await(Call call) {
    Result r;
    call([&r](SecretStore::Outcome o, const QString& s) { r = {true, o, s}; });
    EXPECT_TRUE(waitFor("the secret store", [&] { return r.finished; }));
    return r;
}

}  // namespace

TEST(SecretStore, ThePasswordIsKeptInTheKeyringAndInNoFile) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These all lead into the temporary folder, so the search at the end covers what the daemon
    // writes by them.
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.insert(QLatin1String(var), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    QDir().mkpath(home.filePath(QStringLiteral("run")));
    QProcess keyring;
    keyring.setProcessEnvironment(env);
    keyring.start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    ASSERT_TRUE(keyring.waitForStarted()) << "gnome-keyring is missing (scripts/install-deps.sh test)";
    keyring.write("test\n");  // the login keyring's password: one is made with it
    // With --unlock the daemon reads the password from standard input up to its end, so the
    // channel has to be closed.
    keyring.closeWriteChannel();
    // A started process does not yet own its bus name, and the store's first call needs it.
    ASSERT_TRUE(waitFor("the secret store", [] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.secrets"));
    }));

    KeychainSecretStore store;
    const QString key = QStringLiteral("caldav:alice@127.0.0.1");
    // The process id varies the password between runs, and the ä, two bytes in UTF-8, would show a
    // lossy conversion.
    const QString password = QStringLiteral("s3cr3t-\u00e4-%1").arg(QCoreApplication::applicationPid());
    EXPECT_EQ(await([&](auto done) { store.read(key, done); }).outcome, SecretStore::Outcome::NotFound);
    EXPECT_EQ(await([&](auto done) { store.write(key, password, done); }).outcome, SecretStore::Outcome::Done);
    const Result read = await([&](auto done) { store.read(key, done); });
    EXPECT_EQ(read.outcome, SecretStore::Outcome::Done);
    EXPECT_EQ(read.secret, password);

    // Searched while the password is still stored, so before remove. Without Hidden, dot files
    // would be passed over.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int looked = 0;
    while (files.hasNext()) {
        QFile f(files.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        ++looked;
        const QByteArray data = f.readAll();
        EXPECT_FALSE(data.contains(password.toUtf8())) << f.fileName().toStdString();
    }
    // With no file read, the loop above would pass without checking anything.
    EXPECT_GT(looked, 0) << "the keyring's file";

    EXPECT_EQ(await([&](auto done) { store.remove(key, done); }).outcome, SecretStore::Outcome::Done);
    EXPECT_EQ(await([&](auto done) { store.read(key, done); }).outcome, SecretStore::Outcome::NotFound);
    // Waits for the daemon to end before the temporary folder is deleted with home.
    keyring.terminate();
    keyring.waitForFinished();
}
