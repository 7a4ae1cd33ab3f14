// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli export as a real process: the calendar page for the stored
// place and options, where the mail helper reads it or where asked.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// Runs the export command of kirevan-cli as a child process and checks its exit code, its output
// and the page it writes. SetUp makes a runtime directory inside the test home and points the
// environment at it; a test may then store settings, which has to happen before run() starts the
// program with that environment. Pages are read back from disk, either from KireTemp under the
// runtime directory or from the path given with --out.
class ExportCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(runtime());
        // The directory has to exist before its mode can be set. The XDG rules ask for 0700 on a
        // runtime directory.
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        home.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        home.env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // English month names
    }
    ProcessResult run(const QStringList& args) {
        return runProcess(kBinDir + QStringLiteral("/kirevan-cli"), QStringList{QStringLiteral("export")} + args,
                          home.env);
    }
    // A file that cannot be opened reads as empty, so a check that some text is absent would pass
    // on it. Tests pair such checks with text that must be present.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString runtime() const { return home.filePath(QStringLiteral("runtime")); }

    TestHome home;
};

// Kathmandu, 27°40' N 85°26' E, zone 5.75, special dates shown, 12-hour
// clock without seconds.
constexpr char kKathmandu[] =
    "[General]\nSelectCustom=0\nBLatMin=27\nBLatSec=40\nBLatArc=0\nBLonMin=85\nBLonSec=26\nBLonArc=0\n"
    "BTmz=5.75\nBLocationName=Kathmandu\nBCountryName=Nepal\nShowSpecialDates=1\nTimeAccuracy=1\n"
    "24HoursFormat=1\n";

TEST_F(ExportCli, AMonthGoesWhereTheMailHelperReadsIt) {
    home.writeSettings(kKathmandu);
    const ProcessResult r = run({"--month", "2010-09"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString path = runtime() + QStringLiteral("/KireTemp/alma.html");
    // Without --out, stdout is exactly the path of the page and a newline, so a caller can take
    // the path from there.
    EXPECT_EQ(r.out, path + QLatin1Char('\n'));
    const QByteArray page = read(path);
    EXPECT_TRUE(
        page.startsWith("<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                        "charset=utf-8\">\n<TITLE>My Kirevan Calendar for September 2010</TITLE>"));
    for (const char* name : {"New Moon", "Full Moon", "Ekadasi", "Krsnastami", "Radhastami"})
        EXPECT_TRUE(page.contains(QByteArray("<BR>") + name + "</B><BR>R: 5:")) << name;
    EXPECT_TRUE(
        page.endsWith("(<U>https://software.orvanel.org</U>) for Kathmandu (Nepal) (27N40,85E26) "
                      "TMZ:5.75</I><BR></BODY></HTML>"));
    // Qt keeps one hex digit per class of user, the last two being group and others. Mode 0700
    // leaves 0 under this mask, while 0755 would leave 0x0055.
    EXPECT_EQ(QFile::permissions(runtime() + QStringLiteral("/KireTemp")) & 0x0077, 0);
}

// The window writes the special days' names of the language in use.
TEST_F(ExportCli, SpecialDaysAreNamedInTheStoredLanguage) {
    // The base text ends in a newline and has only the General section, so the appended key lands
    // there.
    home.writeSettings(QByteArray(kKathmandu) + "LanguageName=Deutsch\n");
    const QString out = home.filePath(QStringLiteral("page.html"));
    const ProcessResult r = run({"--month", "2010-09", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray page = read(out);
    EXPECT_TRUE(page.contains("<BR>Neumond</B>"));
    EXPECT_TRUE(page.contains("<BR>Vollmond</B>"));
    EXPECT_FALSE(page.contains("New Moon"));
}

TEST_F(ExportCli, AYearForMailToAChosenFile) {
    home.writeSettings("[General]\nSoftwareSite=https://example.org/kirevan\n");  // otherwise the defaults
    const QString out = home.filePath(QStringLiteral("year.html"));
    const ProcessResult r = run({"--year", "2011", "--mail", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    const QByteArray page = read(out);
    EXPECT_TRUE(page.contains("<TITLE>My Kirevan Calendar for 2011</TITLE>"));
    // Breaks stand only between months: 12 months give 11 breaks but 12 footers.
    EXPECT_EQ(page.count("<P CLASS=\"breakhere\">"), 11);
    EXPECT_EQ(page.count("<I>Created by <B>Kirevan for Linux</B> (<A HREF=\"https://example.org/kirevan\">"
                         "https://example.org/kirevan</A>) for Auroville (India) (12N00,79E48) TMZ:5.50</I>"),
              12);
    EXPECT_FALSE(page.contains("Ekadasi"));  // special dates are off until chosen
    EXPECT_FALSE(QFile::exists(runtime() + QStringLiteral("/KireTemp/alma.html")));
}

TEST_F(ExportCli, BadArgumentsAreNamed) {
    struct Case {
        QStringList args;
        const char* message;
    };
    // 2011-13 has no such month, 2011-1 lacks the second digit, and 1899 and 2101 lie outside the
    // accepted years.
    const Case cases[] = {
        {{}, "give --month YYYY-MM or --year YYYY"},
        {{"--month", "2011-13"}, "'2011-13'"},
        {{"--month", "2011-1"}, "'2011-1'"},
        {{"--month", "1899-12"}, "'1899-12'"},
        {{"--year", "2101"}, "'2101'"},
        {{"--year", "twenty"}, "'twenty'"},
        {{"--year", "2010", "--month", "2010-01"}, "give one of --month and --year, not both"},
        {{"--month"}, "--month needs a value"},
        {{"--year", "2010", "--out"}, "--out needs a value"},
        {{"--year", "2010", "--fax"}, "export does not take '--fax'"},
        {{"--year", "2010", "--mail", "--mail"}, "--mail is given twice"},
        {{"--year", "2010", "--lat", "12"}, "a place needs --lat and --lon together"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("kirevan-cli: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.section('\n', 0, 0).contains(QLatin1String(c.message))) << r.err.toStdString();
        // Everything after the first newline must be this hint alone, which also holds the error
        // message to a single line.
        EXPECT_EQ(r.err.section('\n', 1), "Try 'kirevan-cli export --help'.\n") << r.err.toStdString();
    }
    // Rejected arguments must not leave even the folder behind.
    EXPECT_FALSE(QFile::exists(runtime() + QStringLiteral("/KireTemp")));
}

TEST_F(ExportCli, AFileThatCannotBeWrittenFails) {
    QDir().mkpath(home.filePath(QStringLiteral("a-folder")));
    // A directory cannot be opened as a file for writing, even by root. The arguments themselves
    // are valid, hence exit code 1 and not 2.
    const ProcessResult r = run({"--month", "2010-02", "--out", home.filePath(QStringLiteral("a-folder"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Error opening export file")) << r.err.toStdString();
}

}  // namespace
