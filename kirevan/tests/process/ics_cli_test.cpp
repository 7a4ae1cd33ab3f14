// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli ics as a real process, its files read by a real iCalendar
// parser (Debian's python3-icalendar, through read_ics.py), and the events
// compared with what kirevan-cli next announces.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <cstdlib>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// Debian's own Python, where python3-icalendar is installed.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kReader = QStringLiteral(KIREVAN_SOURCE_DIR "/kirevan/tests/process/read_ics.py");

struct Event {
    QString uid;
    QDateTime start;  // UT
    int minutes = 0;
    QString summary, location, alarm;
};

class IcsCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        home.env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    }
    ProcessResult cli(const QStringList& args, const char* zone = "UTC") {
        QProcessEnvironment env = home.env;
        env.insert(QStringLiteral("TZ"), QLatin1String(zone));
        return runProcess(kBinDir + "/kirevan-cli", args, env);
    }
    // Writes the calendar of `period` ("--month", "2027-03") and reads it back
    // with the parser, which must accept it without a complaint.
    QList<Event> calendar(const QString& option, const QString& period, const char* zone = "UTC") {
        return calendarOf({option, period}, zone);
    }
    // The same for the options `args` of kirevan-cli ics.
    QList<Event> calendarOf(const QStringList& args, const char* zone = "UTC") {
        const QString file = home.filePath(QStringLiteral("k.ics"));
        const ProcessResult written = cli(QStringList{"ics"} + args + QStringList{"--out", file}, zone);
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        EXPECT_EQ(written.out, "");
        raw = readFile(file);
        const ProcessResult parsed = runProcess(kPython, {kReader, file}, home.env);
        EXPECT_EQ(parsed.exitCode, 0) << parsed.err.toStdString();
        QList<Event> events;
        QStringList lines = parsed.out.split('\n', Qt::SkipEmptyParts);
        if (lines.isEmpty()) return events;
        const QStringList head = lines.takeFirst().split('\t');
        EXPECT_EQ(head.value(1), "2.0");
        EXPECT_EQ(head.value(3).toInt(), lines.size());
        for (const QString& line : lines) {
            const QStringList f = line.split('\t');
            QDateTime start = QDateTime::fromString(f.value(2), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            start.setTimeSpec(Qt::UTC);
            events.append({f.value(1), start, f.value(3).toInt(), f.value(4), f.value(5), f.value(6)});
        }
        return events;
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString nextCeremony(const QString& at) {
        const ProcessResult r = cli({"next", "--at", at});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.section('\n', 0, 0).section('=', 1);
    }

    TestHome home;
    QByteArray raw;  // the file as written
};

}  // namespace

TEST(IcsParser, IsInstalled) {
    const ProcessResult r = runProcess(kPython, {"-c", "import icalendar"}, QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(r.exitCode, 0) << "python3-icalendar is missing (scripts/install-deps.sh test): " << r.err.toStdString();
}

// Auroville (the first start's place, zone 5.5): every event is the ceremony
// kirevan-cli next announces after the one before, in whole minutes.
TEST_F(IcsCli, AMonthAtAurovilleIsWhatTheTrayAnnounces) {
    home.writeSettings("[General]\nCheckUpdates=0\n");
    const QList<Event> events = calendar("--month", "2027-03");
    ASSERT_EQ(events.size(), 62);
    QString at = QStringLiteral("2027-03-01 00:00:00");
    for (const Event& e : events) {
        SCOPED_TRACE(e.uid.toStdString());
        const QString local = e.start.toOffsetFromUtc(5 * 3600 + 1800).toString("yyyy-MM-dd HH:mm:ss");
        ASSERT_EQ(nextCeremony(at), local);
        EXPECT_EQ(e.summary, e.uid.contains("-sunrise-") ? "Sunrise Kirevan" : "Sunset Kirevan");
        EXPECT_EQ(e.minutes, 15);
        EXPECT_EQ(e.location, "Auroville, India");
        EXPECT_EQ(e.alarm, "DISPLAY -30");
        at = e.start.toOffsetFromUtc(5 * 3600 + 1800).addSecs(1).toString("yyyy-MM-dd HH:mm:ss");
    }
    // Standard output gets the same calendar, made at another moment.
    const ProcessResult out = cli({"ics", "--month", "2027-03"});
    ASSERT_EQ(out.exitCode, 0);
    const auto withoutStamps = [](QByteArray text) {
        static const QRegularExpression stamp(QStringLiteral("DTSTAMP:[0-9TZ]+"));
        return QString::fromUtf8(text).replace(stamp, QString());
    };
    EXPECT_EQ(withoutStamps(out.out.toUtf8()), withoutStamps(raw));
}

// A year at Berlin with the setting on, on a computer in Berlin's zone: the
// clock's jumps are no jumps in UT, and the file is the one the setting off
// gives, but for which the tray and the calendar show another hour.
TEST_F(IcsCli, AYearWithBothChangesAtBerlin) {
    const QByteArray berlin =
        "[General]\nCheckUpdates=0\nSelectCustom=1\nLatMin=52\nLatSec=31\nLonMin=13\nLonSec=24\nTmz=1\n"
        "LocationName=Berlin\nCountryName=Germany\nTimeAccuracy=0\nShowReminder=0\n";
    home.writeSettings(berlin + "AutoDaylightSaving=true\n");
    const QList<Event> on = calendar("--year", "2027", "Europe/Berlin");
    ASSERT_EQ(on.size(), 730);
    for (int i = 2; i < on.size(); ++i) {
        const int yesterday = on[i - 2].start.time().msecsSinceStartOfDay() / 1000;
        const int today = on[i].start.time().msecsSinceStartOfDay() / 1000;
        EXPECT_LT(std::abs(today - yesterday), 4 * 60) << on[i].uid.toStdString();
        EXPECT_EQ(on[i].alarm, "-");
    }
    home.writeSettings(berlin + "AutoDaylightSaving=false\n");
    const QList<Event> off = calendar("--year", "2027", "Europe/Berlin");
    ASSERT_EQ(off.size(), on.size());
    for (int i = 0; i < on.size(); ++i) {
        EXPECT_EQ(on[i].uid, off[i].uid);
        EXPECT_EQ(on[i].start, off[i].start) << on[i].uid.toStdString();
    }
}

TEST_F(IcsCli, APlaceNameWithCommaSemicolonAndUmlautsInGerman) {
    // A line long enough to be folded among two-byte characters.
    const QString name = QString::fromUtf8("Z\u00fcrich; \u00d6lm\u00fchle, S\u00fcd-\u00c4u\u00dferes");
    const QString country = QStringLiteral("Saint Helena, Ascension and Tristan da Cunha");
    home.writeSettings(
        "[General]\nCheckUpdates=0\nSelectCustom=1\nLatMin=47\nLatSec=22\nLonMin=8\nLonSec=32\nTmz=1\n"
        "LocationName=\"" +
        name.toUtf8() + "\"\nCountryName=\"" + country.toUtf8() +
        "\"\nLanguageName=Deutsch\nReminderInterval=15\nN15minutes=1\nN30minutes=0\n");
    const QList<Event> events = calendar("--month", "2027-02");
    ASSERT_EQ(events.size(), 56);
    EXPECT_EQ(events.first().location, name + ", " + country);
    EXPECT_EQ(events.first().summary, QString::fromUtf8("Kirevan bei Sonnenaufgang"));
    EXPECT_EQ(events.last().summary, QString::fromUtf8("Kirevan bei Sonnenuntergang"));
    EXPECT_EQ(events.first().alarm, "DISPLAY -15");
    QByteArray unfolded = raw;
    unfolded.replace("\r\n ", "");
    EXPECT_TRUE(unfolded.contains("LOCATION:" + QString(name).replace(";", "\\;").replace(",", "\\,").toUtf8() +
                                  "\\, Saint Helena\\, Ascension and Tristan da Cunha\r\n"));
    EXPECT_TRUE(raw.contains("\r\n ")) << "a folded line";
    // Lines of at most 75 octets, each ended by CR LF, each whole UTF-8.
    EXPECT_TRUE(raw.endsWith("\r\n"));
    for (const QByteArray& line : raw.chopped(1).split('\n')) {
        EXPECT_TRUE(line.endsWith('\r'));
        EXPECT_LE(line.size() - 1, 75);
        EXPECT_EQ(QString::fromUtf8(line).toUtf8(), line);
    }
}

TEST_F(IcsCli, APolarMonthAtTromso) {
    home.writeSettings(
        "[General]\nCheckUpdates=0\nSelectCustom=1\nLatMin=69\nLatSec=39\nLonMin=18\nLonSec=57\nTmz=1\n"
        "LocationName=Troms\xc3\xb8\nCountryName=Norway\n");
    const QList<Event> january = calendar("--month", "2027-01");
    ASSERT_FALSE(january.isEmpty());
    EXPECT_LT(january.size(), 40);
    EXPECT_GT(january.first().uid, "20270110") << "no sunrise nor sunset in the polar night";
    // A month without any ceremony is no calendar: nothing is written, and the
    // message says why.
    const struct {
        const char* month;
        const char* message;
    } empty[] = {
        {"2027-06", "kirevan-cli: no sunrise or sunset at Troms\xc3\xb8 in June 2027: the Sun does not set\n"},
        {"2027-12", "kirevan-cli: no sunrise or sunset at Troms\xc3\xb8 in December 2027: the Sun does not rise\n"}};
    const QString file = home.filePath(QStringLiteral("empty.ics"));
    for (const auto& e : empty) {
        for (const QStringList& args :
             {QStringList{"ics", "--month", e.month, "--out", file}, QStringList{"ics", "--month", e.month}}) {
            const ProcessResult r = cli(args);
            EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
            EXPECT_EQ(r.err, QString::fromUtf8(e.message));
            EXPECT_EQ(r.out, "");
        }
        EXPECT_FALSE(QFile::exists(file));
    }
}

// The next days from today, with an alarm, a length and one kind of
// ceremony chosen: every event is a sunset of those days, as asked.
TEST_F(IcsCli, TheNextDaysWithTheAlarmTheLengthAndTheCeremoniesAsked) {
    home.writeSettings("[General]\nCheckUpdates=0\n");
    const QList<Event> events =
        calendarOf({"--days", "3", "--alarm", "10", "--duration", "20", "--only", "sunset"}, "Asia/Kolkata");
    ASSERT_EQ(events.size(), 3);
    const QDate today = QDate::currentDate();
    for (int i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i].uid.toStdString());
        EXPECT_TRUE(events[i].uid.contains("-sunset-"));
        EXPECT_EQ(events[i].start.toOffsetFromUtc(5 * 3600 + 1800).date(), today.addDays(i));
        EXPECT_EQ(events[i].minutes, 20);
        EXPECT_EQ(events[i].alarm, "DISPLAY -10");
    }
    EXPECT_EQ(calendarOf({"--days", "2", "--alarm", "0"}, "Asia/Kolkata").value(0).alarm, "-");
}

TEST_F(IcsCli, BadArgumentsAndAFileThatCannotBeWritten) {
    home.writeSettings("[General]\nCheckUpdates=0\n");
    for (const QStringList& args :
         {QStringList{"ics"}, QStringList{"ics", "--month", "2027-13"}, QStringList{"ics", "--year", "1899"},
          QStringList{"ics", "--year", "2027", "--month", "2027-01"}, QStringList{"ics", "--year", "2027", "--out"},
          QStringList{"ics", "--mail"}, QStringList{"ics", "--days", "0"},
          QStringList{"ics", "--days", "3", "--year", "2027"}, QStringList{"ics", "--year", "2027", "--alarm", "-5"},
          QStringList{"ics", "--year", "2027", "--duration", "0"},
          QStringList{"ics", "--year", "2027", "--only", "noon"}}) {
        const ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.endsWith("Try 'kirevan-cli ics --help'.\n")) << r.err.toStdString();
    }
    const ProcessResult r = cli({"ics", "--year", "2027", "--out", home.filePath("missing/k.ics")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("kirevan-cli: cannot write " + home.filePath("missing/k.ics"))) << r.err.toStdString();
}
