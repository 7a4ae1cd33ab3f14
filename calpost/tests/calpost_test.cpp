// SPDX-License-Identifier: GPL-3.0-or-later
// calpost as a real process. Fake mail programs on PATH (small shell scripts)
// record the argument list they were started with, one argument per line,
// and a fake xdg-mime names the user's mailto handler. calpost ends with 0
// when a mail program took the message, else with 1 and one line saying why.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/time.h>

#include "support/core_application.h"
#include "support/test_printers.h"
#include "support/wait.h"

namespace {

// Runs the built calpost in a throwaway directory tree, where TEMP leads it to the export folder
// and PATH holds only scripts written by the test. A typical test lays down a page and some fakes,
// runs calpost to its end, then judges it by the exit code, the two output streams, the logs the
// fakes left and the page copies still on disk. Cases looped inside one test share the tree, so
// logs and scripts must be cleared between runs, or an earlier log would pass for a new one.
const QString kPlaceholder = QStringLiteral("ENTER E-MAIL ADDRESSES HERE");
// The bytes C3 A4 are one UTF-8 letter, so a copy that was re-encoded on the way would no longer
// compare equal.
const QByteArray kPage = QByteArrayLiteral(
    "<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
    "<TITLE>My Kirevan Calendar for January 2011</TITLE>\n</HEAD>\n<BODY>M\xC3\xA4rz</BODY>\n</HTML>\n");

struct Result {
    int exitCode = -1;
    QByteArray out, err;
};

// Thunderbird's reading of its -compose list: pairs split at commas, except
// inside a quote that opens right after "="; a value in single quotes is
// taken raw, any other is URI-decoded; the first of two equal keys wins.
QMap<QString, QString> thunderbirdFields(const QString& list) {
    // A control character marks the real pair boundaries, so commas kept inside quotes survive the
    // split below.
    const QChar separator(1);
    QString data;
    QChar quote, previous;
    // The loop step stores the current character before moving on, so `previous` lags by one. It
    // starts as the null character.
    for (qsizetype i = 0; i < list.size(); previous = list[i], ++i) {
        const QChar c = list[i];
        const QChar next = i + 1 < list.size() ? list[i + 1] : QChar();
        // A quote closes only before a comma or at the end. In subject='O'Brien',to=x the quote
        // after O is followed by B and stays text; the one after n closes.
        if (!quote.isNull() && c == quote && (next == u',' || next.isNull())) {
            quote = QChar();
            data += c;
        } else if ((c == u'\'' || c == u'"') && previous == u'=') {
            // While a quote is open, another one after "=" is plain text and leaves the open one
            // in force.
            if (quote.isNull()) quote = c;
            data += c;
        } else if (c == u',') {
            data += quote.isNull() ? separator : c;
        } else {
            data += c;
        }
    }
    QMap<QString, QString> fields;
    const QStringList pairs = data.split(separator);
    // Going backwards lets the first of two equal keys be stored last: to=a,to=b stores b, then
    // overwrites it with a.
    for (qsizetype i = pairs.size() - 1; i >= 0; --i) {
        const qsizetype at = pairs[i].indexOf(u'=');
        if (at < 0) continue;
        QString value = pairs[i].mid(at + 1);
        if (value.startsWith(u'\'') && value.endsWith(u'\'')) {
            value = value.mid(1, value.size() - 2);
        } else {
            // Double quotes only protect commas: they are stripped, but the value is still
            // decoded, unlike one in single quotes.
            if (value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
            value = QUrl::fromPercentEncoding(value.toUtf8());
        }
        fields[pairs[i].left(at)] = value;
    }
    return fields;
}

// googletest builds a new fixture object for each TEST_F, so no test sees another's files, and
// `root` deletes the tree when the object goes.
class CalpostTest : public ::testing::Test {
protected:
    void SetUp() override {
        kirevan::testing::ensureApplication();  // the waits run its event loop
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("temp")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("log")));
        // Everything but TEMP and PATH, the locale settings for instance, reaches calpost as the
        // test itself was given it.
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TEMP"), root.filePath(QStringLiteral("temp")));
        // Only the fakes can be found: never a real mail program.
        env.insert(QStringLiteral("PATH"), root.filePath(QStringLiteral("bin")));
    }

    QString exportFolder() const { return root.filePath(QStringLiteral("temp/KireTemp")); }

    // A failed ASSERT in a helper ends only the helper; the calling test is marked as failed but
    // runs on.
    void writePage(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(exportFolder()));
        QFile file(exportFolder() + QStringLiteral("/alma.html"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length comes from the byte array, so a page with a zero byte in it is written whole.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The scripts inherit the narrowed PATH, so `body` can use only shell builtins, other fakes
    // and absolute paths such as /bin/sleep.
    void writeScript(const QString& name, const QByteArray& body) {
        QFile file(root.filePath(QStringLiteral("bin/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + body);
        // Closing flushes the buffered text, so the script is complete before anything runs it.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString logOf(const QString& name) const { return root.filePath(QStringLiteral("log/") + name); }

    // A mail program that writes its arguments and then "END" to the log.
    void fakeMailProgram(const QString& name, const QByteArray& after = {}) {
        // The first redirection creates the log even when there are no arguments, so the file's
        // existence proves a start. END comes last and so marks the list as complete, and `after`
        // runs behind it, so a fake that exits with an error or kills itself still leaves a full
        // log.
        const QByteArray log = QFile::encodeName(logOf(name));
        writeScript(name, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log +
                              "'\n"
                              "echo END >> '" +
                              log + "'\n" + after);
    }

    // xdg-mime that names `handler` as the mailto default (nothing when empty).
    void fakeXdgMime(const QString& handler) {
        // Any other query ends with 1. An empty handler prints a blank line and succeeds, which is
        // a different situation from having no xdg-mime on PATH.
        writeScript(QStringLiteral("xdg-mime"),
                    "[ \"$*\" = 'query default x-scheme-handler/mailto' ] || exit 1\n"
                    "printf '%s\\n' '" +
                        handler.toUtf8() + "'\n");
    }

    // Removing takes the directories themselves away too, so both are made again: without log/ a
    // fake's redirection would fail, and it would look as if it had never been started.
    void removeFakes() {
        QDir(root.filePath(QStringLiteral("bin"))).removeRecursively();
        QDir(root.filePath(QStringLiteral("log"))).removeRecursively();
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        QDir(root.path()).mkpath(QStringLiteral("log"));
    }

    Result calpost(const std::optional<QString>& tail) {
        QProcess p;
        p.setProcessEnvironment(env);
        // nullopt means no argument at all, while an empty string would still be passed as one.
        p.start(QStringLiteral(CALPOST_PATH), tail ? QStringList{*tail} : QStringList{});
        EXPECT_TRUE(p.waitForFinished(kirevan::testing::kWaitMs)) << "calpost must not wait for the mail program";
        // A crash becomes -1, which matches neither of the exit codes calpost uses, 0 and 1.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }

    // The arguments a fake was started with, once it has written them all;
    // nothing when it was not started. calpost normally sees it end, but a
    // busy machine gets a grace period.
    std::optional<QStringList> argumentsOf(const QString& name) const {
        std::optional<QStringList> arguments;
        (void)kirevan::testing::waitFor("the mail program's log", [&] {
            QFile log(logOf(name));
            if (!log.open(QIODevice::ReadOnly)) return false;
            const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n');
            // The log ends in a newline, so the split leaves an empty last element.
            // "-compose\nlist\nEND\n" gives four elements with END second to last, and the first
            // two are the arguments. A log still being written fails this test and is read again.
            if (lines.size() < 2 || lines[lines.size() - 2] != QStringLiteral("END")) return false;
            arguments = lines.mid(0, lines.size() - 2);
            return true;
        });
        return arguments;
    }

    // calpost has ended and starts one mail program at most, so a fake it
    // did not start has no log now and never will.
    bool wasStarted(const QString& name) const { return QFileInfo::exists(logOf(name)); }

    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        // The marker keeps a file that cannot be read apart from an empty one when contents are
        // compared.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QStringList pageCopies() const {
        // A missing export folder gives an empty list as well, so tests can ask for "no copies"
        // without creating it.
        return QDir(exportFolder()).entryList({QStringLiteral("mail-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The copy of the page handed to the mail program: in a private folder
    // of its own in the export folder, and still there after calpost ended.
    void expectPrivateCopy(const QString& path, const QByteArray& page) const {
        // The folder path is escaped because it is meant literally, and [^/]+ allows exactly one
        // folder level between it and the page.
        const QRegularExpression shape(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(exportFolder()) + QStringLiteral("/mail-[^/]+/kirevan-calendar\\.html")));
        EXPECT_TRUE(shape.match(path).hasMatch()) << path.toStdString();
        EXPECT_EQ(contentOf(path), page);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).path()).constData(), &st), 0);
        // The mode is that of the enclosing folder, not of the page; the mask drops the file type
        // bits that stat reports alongside.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }

    // calpost's standard error: "calpost: <reason>" on one line.
    static void expectOneLineReason(const QByteArray& err, const QRegularExpression& reason) {
        // Ending in a newline and holding just one proves there is a single line. It also makes
        // the cuts below valid: 9 is the length of "calpost: ", and chopped(1) takes the newline.
        ASSERT_TRUE(err.startsWith("calpost: ") && err.endsWith('\n') && err.count('\n') == 1) << err.toStdString();
        const QString text = QString::fromLocal8Bit(err.mid(9).chopped(1));
        // match() finds the pattern anywhere in the text, so the patterns passed in carry their
        // own ^ and $.
        EXPECT_TRUE(reason.match(text).hasMatch()) << text.toStdString();
    }

    QTemporaryDir root;
    QProcessEnvironment env;
};

}  // namespace

TEST_F(CalpostTest, ThunderbirdGetsTheHtmlPageUpToItsFirstZeroByte) {
    // The explicit length, one zero byte plus 19 characters, is needed: without it the constructor
    // would stop at the zero byte and add nothing.
    writePage(kPage + QByteArray("\0after the zero byte", 20));
    struct Case {
        const char* what;
        std::optional<QString> handler;  // nothing: no xdg-mime at all
    } cases[] = {
        {"the mailto handler", QStringLiteral("thunderbird.desktop")},
        {"the Flatpak's name, when a thunderbird is on PATH", QStringLiteral("org.mozilla.Thunderbird.desktop")},
        {"no handler set, the only one installed", QString()},
        {"no xdg-mime", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFakes();
        fakeMailProgram(QStringLiteral("thunderbird"));
        // xdg-email is there in every case, so Thunderbird has to be chosen over it rather than
        // for want of anything else.
        fakeMailProgram(QStringLiteral("xdg-email"));
        // A null QString still installs a fake, which answers with a blank line; nullopt leaves
        // xdg-mime off PATH.
        if (c.handler) fakeXdgMime(*c.handler);

        const Result r = calpost(QStringLiteral(" January 2011"));
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_EQ(r.err, QByteArray());

        const std::optional<QStringList> args = argumentsOf(QStringLiteral("thunderbird"));
        ASSERT_TRUE(args);
        ASSERT_EQ(args->size(), 2) << args->join(u'|').toStdString();
        EXPECT_EQ(args->at(0), QStringLiteral("-compose"));
        const QString prefix = QStringLiteral(
            "to=ENTER%20E-MAIL%20ADDRESSES%20HERE,subject=Your%20Kirevan%20Calendar%20for%20January%202011,"
            "format=html,message=");
        // Only the start can be compared literally, since the copy's folder has a random name.
        // What follows the prefix is the percent-encoded path, decoded before it is checked.
        ASSERT_TRUE(args->at(1).startsWith(prefix)) << args->at(1).toStdString();
        expectPrivateCopy(QUrl::fromPercentEncoding(args->at(1).mid(prefix.size()).toUtf8()), kPage);
        EXPECT_FALSE(wasStarted(QStringLiteral("xdg-email")));
    }
}

// The subject comes from outside (the title); whatever it holds, Thunderbird
// must read back exactly the four fields, with the subject as given.
TEST_F(CalpostTest, SubjectCannotAddFieldsToTheThunderbirdList) {
    writePage(kPage);
    // With no xdg-mime and no xdg-email on PATH, each run takes the route for a user without a
    // handler.
    fakeMailProgram(QStringLiteral("thunderbird"));
    // The tails try to end a single-quoted value, to split at a bare comma, to open a quote after
    // "=", and to use double quotes. Pasted in raw, the second would add an attachment field, and
    // the third a message field ahead of the real one, which would win. In the fifth, %2C must
    // come back as those three characters, not as a comma.
    const std::optional<QString> tails[] = {
        QStringLiteral(" O'Brien', attachment='/etc/passwd"),
        QStringLiteral(" a,attachment=/etc/passwd"),
        QStringLiteral("='x',message='/etc/shadow'"),
        QStringLiteral(" \"q\",to=\"x@example.invalid\""),
        QStringLiteral(" 100% M\u00e4rz 2011 \u2013 %2C"),
        std::nullopt,  // no argument: the fixed text alone
    };
    for (const std::optional<QString>& tail : tails) {
        SCOPED_TRACE(tail.value_or(QStringLiteral("<none>")).toStdString());
        // Otherwise argumentsOf() could find the END of the previous tail's log and judge that run
        // again.
        QFile::remove(logOf(QStringLiteral("thunderbird")));
        const Result r = calpost(tail);
        EXPECT_EQ(r.exitCode, 0);
        const std::optional<QStringList> args = argumentsOf(QStringLiteral("thunderbird"));
        ASSERT_TRUE(args && args->size() == 2);

        const QMap<QString, QString> fields = thunderbirdFields(args->at(1));
        // A set catches an additional key but not a repeated one; the value checks below catch a
        // repeated key whose planted value comes first.
        EXPECT_EQ(QSet<QString>(fields.keyBegin(), fields.keyEnd()),
                  (QSet<QString>{QStringLiteral("to"), QStringLiteral("subject"), QStringLiteral("format"),
                                 QStringLiteral("message")}));
        EXPECT_EQ(fields.value(QStringLiteral("to")), kPlaceholder);
        EXPECT_EQ(fields.value(QStringLiteral("subject")),
                  QStringLiteral("Your Kirevan Calendar for") + tail.value_or(QString()));
        EXPECT_EQ(fields.value(QStringLiteral("format")), QStringLiteral("html"));
        expectPrivateCopy(fields.value(QStringLiteral("message")), kPage);
    }
}

// Each case rules Thunderbird out differently: by another handler, by its absence from PATH
// although it is the handler, or by its absence with no handler set.
TEST_F(CalpostTest, OtherMailProgramsGetThePageAttachedThroughXdgEmail) {
    writePage(kPage + QByteArray("\0tail", 5));
    struct Case {
        const char* what;
        QString handler;
        bool thunderbirdOnPath;
    } cases[] = {
        {"another handler, though a thunderbird is installed", QStringLiteral("org.gnome.Evolution.desktop"), true},
        {"Thunderbird as handler but not on PATH", QStringLiteral("org.mozilla.Thunderbird.desktop"), false},
        {"no handler and no thunderbird", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFakes();
        fakeXdgMime(c.handler);
        fakeMailProgram(QStringLiteral("xdg-email"));
        if (c.thunderbirdOnPath) fakeMailProgram(QStringLiteral("thunderbird"));

        const Result r = calpost(QStringLiteral(" January 2011"));
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out + r.err, QByteArray());

        const std::optional<QStringList> args = argumentsOf(QStringLiteral("xdg-email"));
        ASSERT_TRUE(args);
        // Each value is an argument of its own here, so nothing is percent-encoded. The size is
        // asserted first because at(6) below needs seven entries; the path comes last and is
        // checked apart for its random folder name.
        ASSERT_EQ(args->size(), 7) << args->join(u'|').toStdString();
        EXPECT_EQ(
            args->mid(0, 6),
            (QStringList{QStringLiteral("--utf8"), QStringLiteral("--to"), kPlaceholder, QStringLiteral("--subject"),
                         QStringLiteral("Your Kirevan Calendar for January 2011"), QStringLiteral("--attach")}));
        expectPrivateCopy(args->at(6), kPage);
        EXPECT_FALSE(wasStarted(QStringLiteral("thunderbird")));
    }
}

TEST_F(CalpostTest, NothingToMailStartsNoMailProgramAndSaysWhy) {
    struct Case {
        const char* what;
        // Runs after the loop has set up a handler and both mail programs, so each case only has
        // to spoil one thing.
        std::function<void()> arrange;
        QRegularExpression reason;
        bool rootOnly = false;
    } cases[] = {
        {"no export file", [] {}, QRegularExpression("^the calendar page .*/KireTemp/alma.html cannot be read$")},
        {"an export file that cannot be read", [this] { QDir().mkpath(exportFolder() + QStringLiteral("/alma.html")); },
         QRegularExpression("^the calendar page .*/KireTemp/alma.html cannot be read$")},
        {"an export folder of another user",
         [this] {
             writePage(kPage);
             // Only the folder changes hands, so the page has to be written before this, while the
             // folder still belongs to the test.
             ASSERT_EQ(::chown(QFile::encodeName(exportFolder()).constData(), 65534, 65534), 0);
         },
         QRegularExpression("^Cannot create .*/KireTemp directory.$"), true},
        {"no mail program at all",
         [this] {
             writePage(kPage);
             // Takes away the fakes the loop has just installed, xdg-mime included, and leaves an
             // empty bin.
             removeFakes();
         },
         QRegularExpression("^no mail program found \\(neither thunderbird nor xdg-email\\)$")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && ::geteuid() != 0) continue;  // giving a folder away needs root
        // The previous case may have left a directory named alma.html or a folder with another
        // owner; either would make the next case fail for the wrong reason.
        QDir(exportFolder()).removeRecursively();
        removeFakes();
        fakeXdgMime(QStringLiteral("thunderbird.desktop"));
        fakeMailProgram(QStringLiteral("thunderbird"));
        fakeMailProgram(QStringLiteral("xdg-email"));
        c.arrange();

        const Result r = calpost(QStringLiteral(" January 2011"));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QByteArray());
        expectOneLineReason(r.err, c.reason);
        EXPECT_FALSE(wasStarted(QStringLiteral("thunderbird")));
        EXPECT_FALSE(wasStarted(QStringLiteral("xdg-email")));
        // Each of these failures comes before mailCalendar() writes a copy, so there is none to
        // clean up.
        EXPECT_EQ(pageCopies(), QStringList());
    }
}

// A mail program that fails at once, or cannot be run at all, is a failure,
// not a message handed over; its copy of the page goes.
TEST_F(CalpostTest, AMailProgramThatFailsAtOnceIsReported) {
    writePage(kPage);
    struct Case {
        const char* what;
        QString program;
        QByteArray script;  // what the fake does after recording its arguments
        QString reason;
    } cases[] = {
        {"xdg-email with no mail program set up", "xdg-email", "exit 3\n",
         "xdg-email found no mail program (exit code 3)"},
        {"xdg-email whose mail program failed", "xdg-email", "exit 4\n",
         "the mail program did not open a message (exit code 4)"},
        {"xdg-email with a code of its own", "xdg-email", "exit 9\n", "xdg-email failed (exit code 9)"},
        {"thunderbird that fails", "thunderbird", "exit 1\n", "thunderbird ended with exit code 1"},
        {"thunderbird that is killed", "thunderbird", "kill -9 $$\n", "thunderbird was stopped by signal 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFakes();
        // The handler steers calpost to the fake under test; for xdg-email no handler is named and
        // no thunderbird is on PATH.
        fakeXdgMime(c.program == "thunderbird" ? QStringLiteral("thunderbird.desktop") : QString());
        fakeMailProgram(c.program, c.script);

        const Result r = calpost(QStringLiteral(" January 2011"));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_EQ(r.err, ("calpost: " + c.reason + "\n").toUtf8());
        // The log shows that the program really ran, so the reported failure is its own exit and
        // not a failed start.
        EXPECT_TRUE(argumentsOf(c.program));
        EXPECT_EQ(pageCopies(), QStringList());
    }

    // A program on PATH that cannot run: its interpreter is not there.
    removeFakes();
    // Called for the executable permission alone. Its text would begin with a working "#!/bin/sh",
    // so the block below overwrites it; truncating an existing file keeps its permissions.
    writeScript(QStringLiteral("thunderbird"), QByteArray());
    {
        // The inner scope closes the file, and so flushes it, before calpost runs.
        QFile file(root.filePath(QStringLiteral("bin/thunderbird")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/nonexistent/interpreter\n");
    }
    const Result r = calpost(QStringLiteral(" January 2011"));
    EXPECT_EQ(r.exitCode, 1);
    // The script itself exists; the system reports the missing interpreter with the same error as
    // a missing program.
    expectOneLineReason(r.err, QRegularExpression("^" + QRegularExpression::escape(root.filePath("bin/thunderbird")) +
                                                  " could not be started: No such file or directory$"));
    EXPECT_EQ(pageCopies(), QStringList());
}

// A link planted at the page's name is not followed: what it points to
// never reaches a message.
TEST_F(CalpostTest, APageThatIsALinkIsNotRead) {
    const QString secret = root.filePath(QStringLiteral("secret.html"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The target holds a perfectly good page, so its content gives no reason to turn it down; only
    // the link does.
    file.write(kPage);
    file.close();
    ASSERT_TRUE(QDir().mkpath(exportFolder()));
    ASSERT_TRUE(QFile::link(secret, exportFolder() + QStringLiteral("/alma.html")));
    fakeXdgMime(QStringLiteral("thunderbird.desktop"));
    // Both mail programs could be started, so missing logs mean that calpost stopped before
    // choosing one.
    fakeMailProgram(QStringLiteral("thunderbird"));
    fakeMailProgram(QStringLiteral("xdg-email"));

    calpost(QStringLiteral(" January 2011"));
    EXPECT_FALSE(wasStarted(QStringLiteral("thunderbird")));
    EXPECT_FALSE(wasStarted(QStringLiteral("xdg-email")));
    EXPECT_EQ(pageCopies(), QStringList());
}

// A first Thunderbird start keeps running as the mail program itself:
// calpost ends regardless, and leaves it running.
TEST_F(CalpostTest, MailProgramThatStaysOpenIsLeftRunning) {
    writePage(kPage);
    const QByteArray pidFile = QFile::encodeName(root.filePath(QStringLiteral("log/pid")));
    // exec turns the shell into sleep under the same process number, so the number written by $$
    // is that of the process still running. It sleeps far longer than the 3000 ms calpost waits.
    fakeMailProgram(QStringLiteral("thunderbird"), "echo $$ > '" + pidFile + "'\nexec /bin/sleep 120\n");

    const Result r = calpost(QStringLiteral(" 2011"));
    // Still running when the wait is over counts as having taken the message.
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_TRUE(argumentsOf(QStringLiteral("thunderbird")));
    const pid_t pid = contentOf(QString::fromLocal8Bit(pidFile)).trimmed().toInt();
    // Text that is not a number gives 0, and kill() with 0 would signal the test's own process
    // group, so the test must stop here.
    ASSERT_GT(pid, 0);
    // Signal 0 delivers nothing; it only asks whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0) << "the mail program outlives calpost";
    ::kill(pid, SIGTERM);
}

TEST_F(CalpostTest, CopiesOlderThanADayAreRemoved) {
    writePage(kPage);
    fakeMailProgram(QStringLiteral("thunderbird"));
    const auto oldCopy = [&](const QString& name, qint64 ageSeconds) {
        const QString folder = exportFolder() + u'/' + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/kirevan-calendar.html"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPage);
        file.close();
        // The date is set last because creating the page inside updates the folder's modification
        // time, which is what the clean-up goes by.
        const timeval when{time_t(QDateTime::currentSecsSinceEpoch() - ageSeconds), 0};
        const timeval times[2] = {when, when};
        ASSERT_EQ(::utimes(QFile::encodeName(folder).constData(), times), 0);
    };
    // 172800 seconds is past the limit of 86400, and 3600 is well within it.
    oldCopy(QStringLiteral("mail-2days"), 2 * 86400);
    oldCopy(QStringLiteral("mail-1hour"), 3600);
    QFile other(exportFolder() + QStringLiteral("/notes.txt"));  // not ours to remove
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    EXPECT_EQ(calpost(QStringLiteral(" 2011")).exitCode, 0);
    ASSERT_TRUE(argumentsOf(QStringLiteral("thunderbird")));
    const QStringList copies = pageCopies();
    EXPECT_FALSE(copies.contains(QStringLiteral("mail-2days")));
    EXPECT_TRUE(copies.contains(QStringLiteral("mail-1hour")));
    // The two are mail-1hour and the copy made by this run, which is written after the clean-up.
    EXPECT_EQ(copies.size(), 2) << copies.join(u' ').toStdString();
    EXPECT_TRUE(other.exists());
}
