// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli in a shell: help and version, one way to name a place in every
// command, ranges, JSON read back, pipes, completion, what it links.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

const QString kCli = kBinDir + QStringLiteral("/kirevan-cli");

// Kathmandu as the site list has it: 27N42 85E19, zone 5.75.
const QByteArray kStoredKathmandu =
    "[General]\nCheckUpdates=0\nFirstRun=0\nTimeAccuracy=0\nBLatMin=27\nBLatSec=42\nBLonMin=85\nBLonSec=19\n"
    "BTmz=5.75\nBLocationName=Kathmandu\nBCountryName=Nepal\n";

// Each test gets a fresh home without a settings file; a test that needs a stored place calls
// writeSettings itself, and the others run on the program's defaults.
class CliShell : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The completion's cache of site names stays in the test's home.
        home.env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    }

    ProcessResult cli(const QStringList& args) { return runProcess(kCli, args, home.env); }

    // The words a shell is offered for the last of `words`.
    QStringList completions(const QStringList& words) {
        // Asks the program's own __complete command. The last word may be empty, which asks for
        // everything that fits there. Exit code 0 is expected, so a case that answers with another
        // code has to go through cli() instead.
        const ProcessResult r = cli(QStringList{"__complete"} + words);
        EXPECT_EQ(r.exitCode, 0) << words.join(' ').toStdString() << ": " << r.err.toStdString();
        return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QJsonDocument json(const QStringList& args) {
        const ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        // After a failure the result is a null document, whose object() and array() are empty.
        // Callers that assert a size before they index stop there.
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError)
            << args.join(' ').toStdString() << ": " << r.out.left(200).toStdString();
        return doc;
    }

    // Runs a shell line with the program as $0; standard output and error
    // come back as they are.
    ProcessResult shell(const QString& line) {
        // It has to be bash, not sh: the callers use PIPESTATUS, arrays and the complete builtin.
        // With bash -c the word after the line becomes $0, so "$0" in quotes also works for a path
        // with blanks.
        return runProcess(QStringLiteral("bash"), {QStringLiteral("-c"), line, kCli}, home.env);
    }

    // Every file below the home, with a digest of its content and its time.
    QMap<QString, QByteArray> homeFiles() const {
        QMap<QString, QByteArray> files;
        const QDir root(home.filePath(QString()));
        for (const QFileInfo& info : root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            QStringList stack{info.absoluteFilePath()};
            // Walks the tree with a list as a stack instead of recursion. Folders are opened up
            // but get no entry of their own; the map holds files, by their path relative to the
            // home.
            while (!stack.isEmpty()) {
                const QFileInfo f(stack.takeLast());
                if (f.isDir()) {
                    for (const QFileInfo& child :
                         QDir(f.absoluteFilePath())
                             .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                        stack << child.absoluteFilePath();
                    continue;
                }
                QFile file(f.absoluteFilePath());
                file.open(QIODevice::ReadOnly);
                // The value is the 32 raw bytes of the digest followed by the modification time in
                // milliseconds. A file rewritten with the same content thus still counts as
                // changed.
                files.insert(root.relativeFilePath(f.absoluteFilePath()),
                             QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) +
                                 QByteArray::number(f.lastModified().toMSecsSinceEpoch()));
            }
        }
        return files;
    }

    TestHome home;
};

TEST_F(CliShell, HelpAndVersionGoToStandardOutput) {
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"help"}}) {
        const ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.startsWith("Usage: kirevan-cli COMMAND")) << r.out.toStdString();
        // The line break, the two blanks and the blank after the name tie the match to the
        // command's own row in the list; "sun" inside "sunrise" wouldn't do.
        for (const char* command : {"sun", "next", "almanac", "location", "places", "export", "ics"})
            EXPECT_TRUE(r.out.contains(QStringLiteral("\n  %1 ").arg(QLatin1String(command)))) << command;
        EXPECT_EQ(r.err, "");
    }
    for (const char* command : {"sun", "next", "almanac", "location", "places", "export", "ics"}) {
        const QString usage = QStringLiteral("Usage: kirevan-cli %1").arg(QLatin1String(command));
        // The same help by every road, also after other arguments.
        for (const QStringList& args :
             {QStringList{command, "--help"}, QStringList{"help", command}, QStringList{command, "--bogus", "-h"}}) {
            // In the third form -h must win over the unknown --bogus before it; without -h the
            // same line is an error with exit code 2, as the next test shows.
            const ProcessResult r = cli(args);
            EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString();
            EXPECT_TRUE(r.out.startsWith(usage)) << r.out.toStdString();
            EXPECT_EQ(r.err, "");
        }
    }
    for (const char* version : {"--version", "-V"}) {
        const ProcessResult r = cli({version});
        EXPECT_EQ(r.exitCode, 0);
        // The pattern is tied to the start but not to the end: the first line must have a version
        // of three numbers, and more lines may follow.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^kirevan-cli \\(Kirevan\\) \\d+\\.\\d+\\.\\d+\n"))
                        .match(r.out)
                        .hasMatch())
            << r.out.toStdString();
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CliShell, ErrorsNameTheFaultThenWhereTheHelpIs) {
    // The hint points to the general help as long as no valid command is known, and to the
    // command's own help after that. A suggestion comes just for near misses: "nxt" gets "next",
    // while "moon" and "--bogus" get none.
    const struct {
        QStringList args;
        const char* first;
        const char* hint;
    } cases[] = {
        {{"nxt"}, "kirevan-cli: unknown command 'nxt'; did you mean 'next'?", "Try 'kirevan-cli --help'."},
        {{"almanc", "2027"},
         "kirevan-cli: unknown command 'almanc'; did you mean 'almanac'?",
         "Try 'kirevan-cli --help'."},
        {{"--bogus"}, "kirevan-cli: unknown option '--bogus'", "Try 'kirevan-cli --help'."},
        {{"help", "moon"}, "kirevan-cli: unknown command 'moon'", "Try 'kirevan-cli --help'."},
        {{"sun", "--bogus"}, "kirevan-cli: sun does not take '--bogus'", "Try 'kirevan-cli sun --help'."},
        {{"export", "--fax"}, "kirevan-cli: export does not take '--fax'", "Try 'kirevan-cli export --help'."},
        {{"ics"}, "kirevan-cli: give --month YYYY-MM or --year YYYY", "Try 'kirevan-cli ics --help'."},
        {{"next", "--json", "--json"}, "kirevan-cli: --json is given twice", "Try 'kirevan-cli next --help'."},
        {{"places", "--format", "xml"},
         "kirevan-cli: --format 'xml' is none of text, tsv, json",
         "Try 'kirevan-cli places --help'."},
        {{"sun", "--site", "Atlantis"},
         "kirevan-cli: unknown site 'Atlantis' (kirevan-cli places --search TEXT lists the sites)",
         "Try 'kirevan-cli sun --help'."},
    };
    for (const auto& c : cases) {
        const ProcessResult r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        // The whole of standard error is compared, so these two lines must be all there is, with
        // nothing on standard output for a script to take as a result.
        EXPECT_EQ(r.err, QLatin1String(c.first) + QLatin1Char('\n') + QLatin1String(c.hint) + QLatin1Char('\n'));
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CliShell, EveryFormOfAPlaceGivesTheSameTimes) {
    // The stored place is the one that commands without place options fall back on, and so the
    // measure for all the forms below.
    home.writeSettings(kStoredKathmandu);
    const QString custom = home.filePath("data/Orvanel/Kirevan/customlist.csv");
    QDir().mkpath(QFileInfo(custom).absolutePath());
    QFile list(custom);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // A row holds the quoted name, the country code, latitude, longitude and zone. The name
    // differs from the listed site's, so "My Kathmandu" can be found here alone.
    list.write("\"My Kathmandu\";NP;27N42.0;85E19.0;5.75\r\n");
    // QFile buffers its writes; without the close the program could find an empty list.
    list.close();

    const QStringList period{"--month", "2027-03"};
    const QString stored = cli(QStringList{"sun"} + period).out;
    // One line for each day of March. The check also keeps the comparisons below from passing on
    // two empty outputs.
    ASSERT_EQ(stored.count('\n'), 31) << stored.toStdString();
    EXPECT_TRUE(stored.startsWith("2027-03-01  sunrise 06:")) << stored.toStdString();
    // Zone 5.75 is printed in hours and minutes: 0.75 of an hour is 45 minutes, hence +05:45.
    EXPECT_TRUE(stored.section('\n', 0, 0).endsWith("  UTC+05:45")) << stored.toStdString();
    // Names match in either case, and a country by code or by name. 27N42 is 27 + 42/60 = 27.7
    // degrees, and latitude and longitude may be written in different forms. The last entry gives
    // no place at all, just a zone, and so keeps the stored coordinates.
    const QStringList forms[] = {
        {"--site", "Kathmandu"},
        {"--site", "kathmandu", "--country", "NP"},
        {"--site", "Kathmandu", "--country", "Nepal"},
        {"--site", "My Kathmandu"},
        {"--lat", "27N42", "--lon", "85E19", "--tz", "5.75"},
        {"--lat", "27N42.0", "--lon", "85e19", "--tz", "+05:45"},
        {"--lat", "27.7", "--lon", "85E19", "--tz", "+0545"},
        {"--lat=27.7", "--lon=85E19", "--zone=Asia/Kathmandu"},
        {"--tz", "5.75"},
    };
    for (const QStringList& form : forms) {
        const ProcessResult r = cli(QStringList{"sun"} + period + form);
        EXPECT_EQ(r.exitCode, 0) << form.join(' ').toStdString() << ": " << r.err.toStdString();
        // Compared as text, so a rounding difference between two ways of writing a coordinate must
        // not reach the printed times.
        EXPECT_EQ(r.out, stored) << form.join(' ').toStdString();
    }
    // Southern and western places in the lists' form.
    EXPECT_EQ(cli({"sun", "2027-06-21", "--lat", "33S52", "--lon", "151E12", "--tz", "10"}).out,
              cli({"sun", "2027-06-21", "--lat", "-33.866666666666667", "--lon", "151.2", "--tz", "10"}).out);
    EXPECT_EQ(cli({"sun", "2027-06-21", "--lat", "40N43", "--lon", "74W0", "--tz", "-05:00"}).out,
              cli({"sun", "2027-06-21", "--lat", "40.716666666666667", "--lon", "-74", "--tz", "-5"}).out);

    // The other computing commands take the same options.
    const ProcessResult next = cli({"next", "--at", "2027-03-10 12:00:00", "--lat", "27N42", "--lon", "85E19", "--tz",
                                    "+05:45", "--name", "Here"});
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    // --name puts a label on a place given by coordinates.
    EXPECT_TRUE(next.out.contains("\nMYCITY= MY CITY  >Here\n")) << next.out.toStdString();
    // --at is noon at the place, so the next event is that day's evening one. The minutes are left
    // open.
    EXPECT_TRUE(next.out.contains("\nNextCeremonyLocal=2027-03-10T18:")) << next.out.toStdString();
    EXPECT_TRUE(next.out.contains("+05:45\n")) << next.out.toStdString();
    const ProcessResult ics = cli({"ics", "--month", "2027-03", "--site", "Kathmandu"});
    EXPECT_EQ(ics.exitCode, 0) << ics.err.toStdString();
    // iCalendar text values need a backslash before a comma; unescaped, it could be read as a
    // separator.
    EXPECT_TRUE(ics.out.contains("LOCATION:Kathmandu\\, Nepal")) << ics.out.left(600).toStdString();
    EXPECT_EQ(cli({"almanac", "2027", "--site", "Kathmandu"}).out, cli({"almanac", "2027"}).out);
    const QString page = home.filePath("page.html");
    // --zone alone is enough here, as the coordinates come from the stored place.
    EXPECT_EQ(cli({"export", "--month", "2027-03", "--out", page, "--zone", "Asia/Kathmandu"}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(page));
}

TEST_F(CliShell, ANamedZoneFollowsDaylightSavingDateByDate) {
    // The offset must be worked out for each date. One offset for the whole range, taken from its
    // first day or from today, would fail on one side of the change.
    const QJsonArray days = json({"sun", "--from", "2027-03-27", "--to", "2027-03-29", "--lat", "52.52", "--lon",
                                  "13.4", "--zone", "Europe/Berlin", "--json"})
                                .object()["days"]
                                .toArray();
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0].toObject()["utcOffset"].toString(), "+01:00");
    EXPECT_EQ(days[1].toObject()["utcOffset"].toString(), "+02:00");  // the clocks went forward that night
    EXPECT_EQ(days[2].toObject()["utcOffset"].toString(), "+02:00");
    // The same as the fixed zone of each day.
    EXPECT_EQ(cli({"sun", "2027-03-27", "--lat", "52.52", "--lon", "13.4", "--zone", "Europe/Berlin"}).out,
              cli({"sun", "2027-03-27", "--lat", "52.52", "--lon", "13.4", "--tz", "1"}).out);
    // Text output for one date has to be the same whether the offset comes from the zone's rules
    // or is given as a number.
    EXPECT_EQ(cli({"sun", "2027-03-28", "--lat", "52.52", "--lon", "13.4", "--zone", "Europe/Berlin"}).out,
              cli({"sun", "2027-03-28", "--lat", "52.52", "--lon", "13.4", "--tz", "+02:00"}).out);

    // An unknown name, minutes past 59, an offset beyond the range, and two zones at once.
    // Latitude and longitude are valid each time, so the exit code comes from the zone.
    for (const QStringList& bad : {QStringList{"--zone", "Mars/Olympus"}, QStringList{"--tz", "+05:75"},
                                   QStringList{"--tz", "15"}, QStringList{"--tz", "1", "--zone", "UTC"}}) {
        const ProcessResult r = cli(QStringList{"sun", "--lat", "1", "--lon", "2"} + bad);
        EXPECT_EQ(r.exitCode, 2) << bad.join(' ').toStdString();
    }
}

TEST_F(CliShell, NoCommandThatOnlyReadsWritesAnything) {
    // The __complete command is not among these: it keeps a cache of site names, which a later
    // test looks for.
    const QStringList readOnly[] = {
        {"sun"},
        {"sun", "--year", "2027", "--site", "Kathmandu"},
        {"sun", "2027-01-01", "--lat", "1", "--lon", "2", "--zone", "Europe/Berlin", "--json"},
        {"next"},
        {"next", "--site", "Kathmandu", "--json"},
        {"next", "--lat", "1", "--lon", "2", "--tz", "3", "--format", "tsv"},
        {"almanac", "2027", "--site", "Kathmandu", "--json"},
        {"location"},
        {"location", "--json"},
        {"places", "--country", "NP", "--json"},
        {"places", "--custom"},
        {"ics", "--month", "2027-01", "--lat", "1", "--lon", "2", "--tz", "3"},
        {"help"},
    };
    // With no settings file nothing is created; with one it stays as it is.
    for (const QByteArray& settings : {QByteArray(), kStoredKathmandu}) {
        // The empty first round leaves the home without a settings file, so the commands run on
        // defaults and must not create one to hold them.
        if (!settings.isEmpty()) home.writeSettings(settings);
        // Taken once a round, not before each command, so a file left by one command also fails
        // the checks after it; the first failure names the cause.
        const QMap<QString, QByteArray> before = homeFiles();
        for (const QStringList& args : readOnly) {
            const ProcessResult r = cli(args);
            EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
            EXPECT_EQ(homeFiles(), before) << args.join(' ').toStdString();
        }
    }
}

TEST_F(CliShell, RangesGiveOneLineADate) {
    home.writeSettings(kStoredKathmandu);
    // In this table a count of -1 stands for JSON output, where lines aren't dates and just the
    // exit code is checked. Both ends of a range count: 2027-12-30 to 2028-01-02 is four dates.
    // 2028 is a leap year, hence 29 and 366.
    const struct {
        QStringList args;
        int lines;
        const char* first;
        const char* last;
    } cases[] = {
        {{"--month", "2028-02"}, 29, "2028-02-01", "2028-02-29"},
        {{"--year", "2027"}, 365, "2027-01-01", "2027-12-31"},
        {{"--year", "2028", "--format", "tsv"}, 366, "2028-01-01", "2028-12-31"},
        {{"--from", "2027-12-30", "--to", "2028-01-02"}, 4, "2027-12-30", "2028-01-02"},
        {{"2027-05-05", "--json"}, -1, "2027-05-05", "2027-05-05"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = cli(QStringList{"sun"} + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        if (c.lines < 0) continue;
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), c.lines) << c.args.join(' ').toStdString();
        EXPECT_TRUE(lines.first().startsWith(QLatin1String(c.first)));
        EXPECT_TRUE(lines.last().startsWith(QLatin1String(c.last)));
    }
    // A tab-separated line: date, local sunrise and sunset, both in UTC.
    const QStringList fields = cli({"sun", "2027-03-01", "--format", "tsv"}).out.trimmed().split('\t');
    ASSERT_EQ(fields.size(), 5);
    // Field 1 is the local sunrise and field 3 the same instant in UTC: 06:30 less 5:45 is 00:45
    // on the same date.
    EXPECT_TRUE(fields[1].startsWith("2027-03-01T06:") && fields[1].endsWith("+05:45")) << fields[1].toStdString();
    EXPECT_TRUE(fields[3].startsWith("2027-03-01T00:") && fields[3].endsWith("Z")) << fields[3].toStdString();

    // A month or day that doesn't exist, a year of two digits, an end before its start, a start
    // without an end, two periods at once, and an accuracy out of range. 1900 to 2010 is refused
    // too, though the pipe test below runs 1950 to 2049.
    for (const QStringList& bad :
         {QStringList{"--month", "2027-13"}, QStringList{"--year", "27"},
          QStringList{"--from", "2027-01-02", "--to", "2027-01-01"}, QStringList{"--from", "2027-01-01"},
          QStringList{"2027-01-01", "--year", "2027"}, QStringList{"--from", "1900-01-01", "--to", "2010-01-01"},
          QStringList{"2027-02-30"}, QStringList{"--accuracy", "2"}}) {
        const ProcessResult r = cli(QStringList{"sun"} + bad);
        EXPECT_EQ(r.exitCode, 2) << bad.join(' ').toStdString();
        // The arguments must be checked in full before the first line is printed.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CliShell, JsonReadsBackWithLocalTimesOffsetsAndInstants) {
    home.writeSettings(kStoredKathmandu);
    const QJsonObject sun = json({"sun", "--month", "2027-06", "--json"}).object();
    EXPECT_EQ(sun["place"].toObject()["name"].toString(), "Kathmandu");
    // In the stored settings BLatMin=27 holds the degrees and BLatSec=42 the minutes: 27 + 42/60 =
    // 27.7.
    EXPECT_NEAR(sun["place"].toObject()["latitude"].toDouble(), 27.7, 1e-9);
    const QJsonArray days = sun["days"].toArray();
    ASSERT_EQ(days.size(), 30);
    for (const QJsonValue& v : days) {
        const QJsonObject day = v.toObject();
        for (const char* kind : {"sunrise", "sunset"}) {
            const QJsonObject e = day[QLatin1String(kind)].toObject();
            const QDateTime local = QDateTime::fromString(e["local"].toString(), Qt::ISODate);
            const QDateTime utc = QDateTime::fromString(e["utc"].toString(), Qt::ISODate);
            // Both must be valid first, because two texts that can't be parsed give two invalid
            // date-times, and those compare equal.
            ASSERT_TRUE(local.isValid() && utc.isValid()) << e["local"].toString().toStdString();
            EXPECT_EQ(local.toUTC(), utc);
            // The offset is read from the text itself: 5 h 45 min is 20700 seconds.
            EXPECT_EQ(local.offsetFromUtc(), 5 * 3600 + 45 * 60);
            EXPECT_TRUE(e["utc"].toString().endsWith('Z'));
        }
    }
    // A day without a sunset is null, not a made-up time.
    const QJsonObject polar =
        json({"sun", "2027-06-21", "--lat", "78.2", "--lon", "15.6", "--zone", "Arctic/Longyearbyen", "--json"})
            .object()["days"]
            .toArray()[0]
            .toObject();
    // isNull() is false for a key that isn't there, so the program must write "sunset": null and
    // not just leave it out. In June the sun doesn't set at 78.2 degrees north.
    EXPECT_TRUE(polar["sunset"].isNull());

    const QJsonObject next = json({"next", "--at", "2027-06-01 12:00:00", "--json"}).object();
    EXPECT_EQ(next["next"].toObject()["kind"].toString(), "sunset");
    EXPECT_TRUE(next["next"].toObject()["local"].toString().startsWith("2027-06-01T18:"))
        << next["next"].toObject()["local"].toString().toStdString();
    // The time given to --at is taken as local time at the place, not as UTC or the machine's
    // time, and comes back with the place's offset.
    EXPECT_EQ(next["at"].toString(), "2027-06-01T12:00:00+05:45");
    EXPECT_GT(next["next"].toObject()["secondsToNext"].toInt(), 0);

    const QJsonArray almanac = json({"almanac", "2027", "--json"}).object()["days"].toArray();
    ASSERT_EQ(almanac.size(), 365);
    // Stays false when no event has code 1, so the test asks for both the event and its name. With
    // several such events the last one decides.
    bool named = false;
    for (const QJsonValue& d : almanac)
        for (const QJsonValue& e : d.toObject()["events"].toArray())
            if (e.toObject()["code"].toInt() == 1) named = e.toObject()["name"].toString() == "Krsnastami";
    EXPECT_TRUE(named) << "the year has a Krsnastami, named";
    // Days count from 0, so index 2 is 3 January. The fast and the tithi are separate objects, and
    // their names differ.
    EXPECT_EQ(almanac[2].toObject()["fast"].toObject()["name"].toString(), "Ekadasi");
    EXPECT_EQ(almanac[2].toObject()["tithi"].toObject()["name"].toString(), "K.Ekadasi");

    // places gives a bare array at the top, where the other commands give an object.
    const QJsonArray places = json({"places", "--search", "Kathmandu", "--json"}).array();
    ASSERT_EQ(places.size(), 1);
    EXPECT_EQ(places[0].toObject()["country"].toString(), "Nepal");
    // 85E19 is 85 + 19/60, about 85.3167. The 60.0 matters: 19 / 60 in whole numbers would be 0.
    EXPECT_NEAR(places[0].toObject()["longitude"].toDouble(), 85 + 19 / 60.0, 1e-9);
    // The stored zone is a fixed number, so this holds on whatever day the test runs.
    EXPECT_EQ(json({"location", "--json"}).object()["utcOffsetToday"].toString(), "+05:45");
}

TEST_F(CliShell, AClosedPipeEndsTheProgramQuietly) {
    // More than a pipe holds, so the program is still writing when head goes.
    for (const QString& command :
         {QStringLiteral("sun --from 1950-01-01 --to 2049-12-31 --lat 1 --lon 2 --tz 3"), QStringLiteral("places"),
          QStringLiteral("ics --year 2027 --lat 1 --lon 2 --tz 3")}) {
        // PIPESTATUS[0] is the status of the program, where $? would give that of head. What head
        // prints is thrown away, so standard output holds just this number.
        const ProcessResult r =
            shell(QStringLiteral("\"$0\" %1 | head -n 1 >/dev/null; echo \"${PIPESTATUS[0]}\"").arg(command));
        // 141 is 128 + 13, the shell's way to report death by SIGPIPE. A program that notices the
        // closed pipe and ends by itself may give 0. Either way it must not complain on standard
        // error.
        EXPECT_TRUE(r.out == "141\n" || r.out == "0\n") << command.toStdString() << ": " << r.out.toStdString();
        EXPECT_EQ(r.err, "") << command.toStdString();
    }
}

TEST_F(CliShell, BashCompletionOffersCommandsOptionsAndSites) {
    const QString script = QStringLiteral(KIREVAN_SOURCE_DIR "/packaging/completion/kirevan-cli.bash");
    ASSERT_TRUE(QFile::exists(script));
    // Does by hand what bash does on a Tab: puts the program on the PATH, loads the script, fills
    // the COMP_ variables with the cursor on the last word, calls the function and prints
    // COMPREPLY, one entry a line. Exit code 3 means the script didn't load, 4 that it registered
    // nothing for kirevan-cli.
    const auto complete = [&](const QString& words) {
        return shell(
            QStringLiteral(
                "PATH=\"$(dirname \"$0\"):$PATH\"; source '%1' || exit 3; complete -p kirevan-cli >/dev/null || exit 4;"
                "COMP_WORDS=(%2); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_LINE=\"${COMP_WORDS[*]}\";"
                "_kirevan_cli; printf '%s\\n' \"${COMPREPLY[@]}\"")
                .arg(script, words));
    };
    // The empty word in quotes stands for a cursor after a blank: COMP_WORDS has two entries and
    // COMP_CWORD is 1, so the command itself is being completed.
    const ProcessResult commands = complete(QStringLiteral("kirevan-cli ''"));
    ASSERT_EQ(commands.exitCode, 0) << commands.err.toStdString();
    for (const char* c : {"sun", "next", "almanac", "location", "places", "export", "ics", "help"})
        EXPECT_TRUE(commands.out.split('\n').contains(QLatin1String(c))) << c << ": " << commands.out.toStdString();
    EXPECT_TRUE(complete(QStringLiteral("kirevan-cli sun --mo")).out.split('\n').contains("--month"));
    EXPECT_TRUE(complete(QStringLiteral("kirevan-cli sun --format ''")).out.split('\n').contains("json"));
    const QStringList sites = complete(QStringLiteral("kirevan-cli next --site Kathm")).out.split('\n');
    EXPECT_TRUE(sites.contains("Kathmandu")) << sites.join(',').toStdString();
    EXPECT_TRUE(complete(QStringLiteral("kirevan-cli help i")).out.split('\n').contains("ics"));
    // A name with a blank is one word on the line.
    EXPECT_EQ(complete(QStringLiteral("kirevan-cli sun --site 'Newcastle\\ u'")).out, "Newcastle\\ upon\\ Tyne\n");
    // Asia/Calcutta is an older name that the time zone database keeps as a link, so links must be
    // offered as well.
    EXPECT_EQ(complete(QStringLiteral("kirevan-cli sun --zone Asia/Calc")).out, "Asia/Calcutta\n");
}

TEST_F(CliShell, HelpParsingAndCompletionFollowTheSameDeclarations) {
    for (const char* command : {"sun", "next", "almanac", "location", "places", "export", "ics", "help"}) {
        const ProcessResult help = cli({command, "--help"});
        ASSERT_EQ(help.exitCode, 0) << command;
        // Every option the help describes is one the command takes and the
        // completion offers, and no other.
        QStringList described;
        // Takes the option at the start of a help row, after two blanks and perhaps "-h, ", so
        // options mentioned further along a row don't count. The multiline option lets ^ match at
        // each line and not just at the start of the text.
        static const QRegularExpression line(QStringLiteral("^  (?:-h, )?(--[a-z]+)"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(help.out); it.hasNext();) described << it.next().captured(1);
        QStringList offered = completions({command, "--"});
        // Both lists are sorted, so the order may differ but not the content. An option that
        // appears twice on one side alone also fails.
        described.sort();
        offered.sort();
        EXPECT_EQ(described, offered) << command;
        for (const QString& option : described) {
            // The option is given without a value, so the command may well fail. What counts is
            // that it isn't refused as unknown.
            const ProcessResult r = cli({command, option});
            EXPECT_FALSE(r.err.contains("does not take")) << command << " " << option.toStdString();
        }
    }
    // start is looked for in standard output when the exit code is 0, and otherwise in standard
    // error. An empty start fits any text, so the bare __complete row checks the exit code alone.
    // That command works but stays hidden: help treats it as unknown.
    const struct {
        QStringList args;
        int exitCode;
        const char* start;  // of standard output, or of standard error
    } cases[] = {
        {{"help", "--help"}, 0, "Usage: kirevan-cli help"},
        {{"help", "help"}, 0, "Usage: kirevan-cli help"},
        {{"sun", "--mnth", "2027-01"}, 2, "kirevan-cli: sun does not take '--mnth'; did you mean '--month'?\n"},
        {{"places", "--jsn"}, 2, "kirevan-cli: places does not take '--jsn'; did you mean '--json'?\n"},
        {{"ics", "--yaer", "2027"}, 2, "kirevan-cli: ics does not take '--yaer'; did you mean '--year'?\n"},
        {{"--hlep"}, 2, "kirevan-cli: unknown option '--hlep'; did you mean '--help'?\n"},
        {{"__complete"}, 0, ""},
        {{"help", "__complete"}, 2, "kirevan-cli: unknown command '__complete'\n"},
        {{"places", "--format=json", "--search", "Kathmandu"}, 0, "[\n"},
        {{"places", "extra"}, 2, "kirevan-cli: places takes no arguments, not 'extra'\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE((c.exitCode == 0 ? r.out : r.err).startsWith(QLatin1String(c.start)))
            << c.args.join(' ').toStdString() << ": " << r.out.toStdString() << r.err.toStdString();
    }
}

TEST_F(CliShell, EveryZoneNameOfTheSystemsDatabaseIsTaken) {
    // January, so no zone is on summer time.
    QList<std::pair<QString, const char*>> zones = {
        {"Asia/Calcutta", "+05:30"}, {"US/Eastern", "-05:00"}, {"Europe/Kiev", "+02:00"},
        {"Etc/GMT-5", "+05:00"},     {"Etc/GMT+12", "-12:00"}, {"Etc/GMT-14", "+14:00"},
        {"EST5EDT", "-05:00"},       {"GMT+0", "+00:00"},      {"Etc/UTC", "+00:00"},
    };
    // Where the machine names its own zone in this file, that name is tried too. Its offset isn't
    // known here, so nullptr skips the comparison and just the exit code counts.
    QFile own(QStringLiteral("/etc/timezone"));
    if (own.open(QIODevice::ReadOnly)) zones.append({QString::fromUtf8(own.readAll()).trimmed(), nullptr});
    // The names under Etc have their sign the other way round, as in POSIX: Etc/GMT-5 is five
    // hours ahead of UTC, so +05:00 is right for it.
    for (const auto& [zone, offset] : zones) {
        const ProcessResult r = cli({"sun", "2027-01-15", "--lat", "10", "--lon", "20", "--zone", zone, "--json"});
        EXPECT_EQ(r.exitCode, 0) << zone.toStdString() << ": " << r.err.toStdString();
        const QJsonObject day = QJsonDocument::fromJson(r.out.toUtf8()).object()["days"].toArray()[0].toObject();
        if (offset) {
            EXPECT_EQ(day["utcOffset"].toString(), QLatin1String(offset)) << zone.toStdString();
        }
    }
    // Names only, never a path to some other file.
    for (const char* bad : {"../../../../etc/passwd", "/etc/localtime", "europe/berlin", "Europe", ""}) {
        // Unlike site names, zone names must match in case. "Europe" is a folder of the database
        // and not a zone, and an empty name is refused too instead of falling back on some
        // default.
        const ProcessResult r = cli({"sun", "--lat", "10", "--lon", "20", "--zone", bad});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_TRUE(r.err.startsWith("kirevan-cli: --zone '")) << r.err.toStdString();
    }
}

TEST_F(CliShell, ANameOfSeveralPlacesIsRefusedWithThePlacesAndHowToChoose) {
    for (const QStringList& args :
         {QStringList{"sun", "--site", "Newcastle"}, QStringList{"location", "--site", "Newcastle"}}) {
        const ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        const QString first = r.err.section(QLatin1Char('\n'), 0, 0);
        // "Newcastle upon Tyne" is not counted: the whole name has to match, so two places remain.
        EXPECT_TRUE(first.startsWith("kirevan-cli: --site 'Newcastle' is 2 places: ")) << first.toStdString();
        EXPECT_TRUE(first.contains("Newcastle (Australia, 32S56 151E47)")) << first.toStdString();
        EXPECT_TRUE(first.contains("Newcastle (South Africa, 27S45 29E56)")) << first.toStdString();
        EXPECT_TRUE(first.contains("choose one with --country")) << first.toStdString();
        EXPECT_EQ(r.out, "");
    }
    // The refused location command must not have stored anything, and this test writes no settings
    // of its own.
    EXPECT_FALSE(QFile::exists(home.settingsFile()));
    // The country picks the second of the two places named in the message, 27S45 29E56, and brings
    // its zone with it.
    EXPECT_EQ(cli({"sun", "2027-01-01", "--site", "Newcastle", "--country", "ZA"}).out,
              cli({"sun", "2027-01-01", "--lat", "27S45", "--lon", "29E56", "--tz", "2"}).out);
    // A copy of a site in the custom list is the same place, not a second.
    const QString custom = home.filePath("data/Orvanel/Kirevan/customlist.csv");
    QDir().mkpath(QFileInfo(custom).absolutePath());
    QFile list(custom);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("\"Kathmandu\";NP;27N42.0;85E19.0;5.75\r\n");
    list.close();
    // Were the copy counted, the name would stand for two places and the exit code would be 2, as
    // with Newcastle above.
    EXPECT_EQ(cli({"sun", "2027-01-01", "--site", "Kathmandu"}).exitCode, 0);
}

TEST_F(CliShell, CompletionOffersEachWordOnceAndWhatTheOptionTakes) {
    EXPECT_EQ(completions({"sun", "--zone", "Europe/Ber"}), QStringList{"Europe/Berlin"});
    const QStringList zones = completions({"sun", "--zone", ""});
    // A set drops duplicates, so it is smaller than the list if a name comes twice.
    EXPECT_EQ(QSet<QString>(zones.begin(), zones.end()).size(), zones.size()) << "a name offered twice";
    for (const char* link : {"US/Eastern", "Asia/Calcutta", "Etc/GMT-14", "GMT+0"})
        EXPECT_TRUE(zones.contains(QLatin1String(link))) << link;
    // --tz is offered numbers in decimal hours and --zone is offered names; neither list may turn
    // up under the other option.
    const QStringList hours = completions({"next", "--tz", ""});
    for (const char* h : {"-3.5", "0", "5.75", "14"}) EXPECT_TRUE(hours.contains(QLatin1String(h))) << h;
    EXPECT_FALSE(hours.contains("Europe/Berlin"));
    EXPECT_FALSE(completions({"location", "--tz", ""}).contains("14")) << "a stored place's zone ends at 12";
    // Two listed places are called Newcastle, but as a word to complete the name comes once.
    EXPECT_EQ(completions({"sun", "--site", "Newc"}), (QStringList{"Newcastle", "Newcastle upon Tyne"}));
    EXPECT_EQ(completions({"sun", "--site", "kathm"}), QStringList{"Kathmandu"});
    EXPECT_FALSE(completions({"sun", "--month", "2027-01", "--"}).contains("--month")) << "given already";
    EXPECT_FALSE(completions({""}).contains("__complete"));
    EXPECT_EQ(completions({"help", "i"}), QStringList{"ics"});
    // Exit code 3 tells the shell to complete file names by itself. The completions() helper
    // expects 0, so this goes through cli().
    EXPECT_EQ(cli({"__complete", "ics", "--out", ""}).exitCode, 3) << "file names, by the shell";

    // The site names are kept in the cache folder and read anew when a list
    // changes.
    EXPECT_TRUE(QFile::exists(home.filePath("cache/Orvanel/Kirevan/site-names")));
    const QString custom = home.filePath("data/Orvanel/Kirevan/customlist.csv");
    ASSERT_EQ(cli({"location", "--custom", "Zzyzx Springs", "--lat", "35", "--lon", "-116", "--tz", "-8"}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(custom));
    // The new place went into the custom list after the cache was written. An answer from the old
    // cache would leave it out.
    EXPECT_EQ(completions({"next", "--site", "Zzy"}), QStringList{"Zzyzx Springs"});
}

// readelf -d shows the libraries the program itself asks for, not those that its libraries load in
// turn.
TEST_F(CliShell, TheConsoleProgramLinksNoNetworkLibrary) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), kCli});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
    // This comes first because the two checks after it look for something absent: with empty
    // output from readelf, or with Qt linked statically, they would pass without showing anything.
    ASSERT_TRUE(needed.contains("libQt6Core")) << needed.toStdString();
    EXPECT_FALSE(needed.contains("libQt6Network")) << needed.toStdString();
    EXPECT_FALSE(needed.contains("libQt6Gui")) << needed.toStdString();
}

}  // namespace
