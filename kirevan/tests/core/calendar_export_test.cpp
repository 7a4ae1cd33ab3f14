// SPDX-License-Identifier: GPL-3.0-or-later
// The exported calendar page: its bytes, its footer, and what happens when
// the file cannot be written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "core/almanac/almanac_library.h"
#include "core/calendar/calendar_export.h"
#include "core/calendar/special_days.h"
#include "core/text/string_tables.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "support/real_almanac.h"
#include "support/test_printers.h"

namespace kirevan {
namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QString kSite = QStringLiteral("https://software.orvanel.org");

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The year data from the real library, for the place in force.
class CalendarExportTest : public testing::RealAlmanacTest {
protected:
    QByteArray page(const QDate& month, bool yearMode, bool forPrint = true) {
        cache.LoadYearTables(month.year(), false);
        return calendarPage({month, yearMode, forPrint, kSite, kEnglish}, sources());
    }
    CalendarSources sources() { return {place, strings, cache, true, showSpecialDates}; }

    // Compares with a page of the independent rendering
    // (tools/calendar_reference; manifest.tsv lists its options).
    void expectRendering(const QByteArray& actual, const char* name) {
        EXPECT_EQ(actual, readFile(QStringLiteral(KIREVAN_TEST_DATA "/calendar/") + QLatin1String(name)))
            << "differs from " << name;
    }
    // Auroville, as the rendering's pages of January 2011 and February 2010
    // show it.
    void atAuroville(int timeAccuracy, int twelveHourClock) {
        place.Latitude = 12.0;
        place.Longitude = 79.8;
        place.TimeZone = 5.5;
        place.LocationName = QStringLiteral("Auroville");
        place.CountryName = QStringLiteral("India");
        place.TimeAccuracy = timeAccuracy;
        place.TwelveHourClock = twelveHourClock;
    }

    SettingsInForce place = testing::kathmandu();
    StringTables strings = StringTables::english();
    YearDataCache cache{*library, place};
    bool showSpecialDates = true;
};

TEST_F(CalendarExportTest, January2011MatchesTheIndependentRendering) {
    atAuroville(1, 0);
    const QByteArray html = page(QDate(2011, 1, 1), false);
    expectRendering(html, "auroville_2011-01_print.html");
    // Begins on a Saturday: five days of December, no page break, no
    // month heading, and February's 1..6 close the table.
    EXPECT_FALSE(html.contains("breakhere\">"));
    EXPECT_TRUE(html.contains(
        "</TR></THEAD>\n<TR>\n"
        "<TD WIDTH=\"10%\" HEIGHT=\"100\" BGCOLOR=\"#FFFFFF\" VALIGN=\"top\" ALIGN=\"center\">27<BR></TD>\n"));
    EXPECT_TRUE(
        html.contains("ALIGN=\"center\">31<BR></TD>\n<TD WIDTH=\"10%\" HEIGHT=\"100\" VALIGN=\"top\" "
                      "ALIGN=\"center\"><B><FONT COLOR=\"#FF0000\">1</FONT><BR></B><BR>R:"));
    EXPECT_TRUE(html.contains("ALIGN=\"center\">6<BR></TD>\n</TR>\n</TABLE><BR>\n<I>Created by"));
    EXPECT_TRUE(
        html.endsWith("<I>Created by <B>Kirevan for Linux</B> (<U>https://software.orvanel.org</U>) "
                      "for Auroville (India) (12N00,79E48) TMZ:5.50</I><BR></BODY></HTML>"));
}

TEST_F(CalendarExportTest, February2010ForMailMatchesTheIndependentRendering) {
    atAuroville(0, 1);
    const QByteArray html = page(QDate(2010, 2, 20), false, false);
    expectRendering(html, "auroville_2010-02_mail.html");
    // Begins on a Monday: a whole row of January, closed before February's.
    EXPECT_TRUE(
        html.contains(">31<BR></TD>\n</TR>\n<TR>\n<TD WIDTH=\"10%\" HEIGHT=\"100\" VALIGN=\"top\" "
                      "ALIGN=\"center\"><B><FONT COLOR=\"#000000\">1</FONT>"));
    EXPECT_TRUE(html.contains("(<A HREF=\"https://software.orvanel.org\">https://software.orvanel.org</A>)"));
    EXPECT_TRUE(
        html.startsWith("<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                        "charset=utf-8\">\n<TITLE>My Kirevan Calendar for February 2010</TITLE>\n"));
}

TEST_F(CalendarExportTest, AYearIsTwelveTablesWithPageBreaksBetween) {
    const QByteArray html = page(QDate(2010, 9, 1), true);
    EXPECT_TRUE(html.contains("<TITLE>My Kirevan Calendar for 2010</TITLE>"));
    EXPECT_EQ(html.count("<P CLASS=\"breakhere\">"), 11);
    EXPECT_EQ(html.count("<I>Created by"), 12);
    EXPECT_EQ(html.count("<TABLE "), 12);
    EXPECT_EQ(html.count("<TR>\n"), 12 * 7);  // heading row and six weeks each
    // No break before January, one before each other month.
    EXPECT_FALSE(html.contains("<P CLASS=\"breakhere\"><P ALIGN=\"center\"><B><FONT SIZE=\"5\">January"));
    EXPECT_TRUE(
        html.contains("</HTML><P CLASS=\"breakhere\"><P ALIGN=\"center\"><B><FONT SIZE=\"5\">"
                      "February 2010</FONT></B></P><BR>\n<BR>\n<TABLE"));
    EXPECT_TRUE(
        html.contains("My Kirevan Calendar for 2010</FONT></B></P><P ALIGN=\"center\"><B><FONT SIZE=\"5\">"
                      "January 2010</FONT></B></P><BR>\n"));
    // Each special day of the year shows once per occurrence: September
    // has all five kinds.
    const QByteArray september = html.mid(html.indexOf("September 2010"));
    for (const char* name : {"New Moon", "Full Moon", "Ekadasi", "Krsnastami", "Radhastami"})
        EXPECT_TRUE(september.contains(QByteArray("<BR>") + name + "</B>")) << name;
}

TEST_F(CalendarExportTest, SpecialDatesCanBeLeftOut) {
    showSpecialDates = false;
    const QByteArray html = page(QDate(2010, 9, 1), false);
    for (const char* name : {"New Moon", "Full Moon", "Ekadasi", "Krsnastami", "Radhastami"})
        EXPECT_FALSE(html.contains(name)) << name;
    EXPECT_EQ(html.count("<BR></B><BR>R:"), 30);
}

TEST_F(CalendarExportTest, ADayWithoutSunriseShowsDashes) {
    place.Latitude = 69.65;  // Tromso: polar night in December
    place.Longitude = 18.96;
    place.TimeZone = 1;
    EXPECT_TRUE(page(QDate(2010, 12, 1), false).contains("R:--:--:--<BR>S:--:--:--</TD>"));
    place.TimeAccuracy = 1;
    EXPECT_TRUE(page(QDate(2010, 12, 1), false).contains("R:--:--<BR>S:--:--</TD>"));
}

TEST_F(CalendarExportTest, TimesOfAnotherDayAreMarkedAndExplained) {
    // Tromsø on summer time: the sunset of 20 May 2027 comes at 00:01:32 on
    // 21 May; Vorkuta's sunrises of early July come before midnight.
    place.Latitude = 69.65;
    place.Longitude = 18.96;
    place.TimeZone = 2;
    place.LocationName = QStringLiteral("Tromsø");
    place.CountryName = QStringLiteral("Norway");
    cache.LoadYearTables(2027, false);
    const CalendarDay may20 = calendarDay(QDate(2027, 5, 20), sources());
    EXPECT_EQ(may20.sunset, "24:01:32");
    EXPECT_TRUE(may20.otherDayTime);
    EXPECT_FALSE(calendarDay(QDate(2027, 5, 18), sources()).otherDayTime);
    expectRendering(page(QDate(2027, 5, 1), false), "tromso_2027-05_after_midnight.html");

    place.Latitude = 67.5;
    place.Longitude = 64;
    place.TimeZone = 3;
    place.LocationName = QStringLiteral("Vorkuta");
    place.CountryName = QStringLiteral("Russia");
    place.TimeAccuracy = 1;
    place.TwelveHourClock = 1;
    cache.LoadYearTables(2027, true);  // the lunar days of the new place
    const CalendarDay july9 = calendarDay(QDate(2027, 7, 9), sources());
    EXPECT_EQ(july9.sunrise, QString::fromUtf8("11:09PM\u22121"));
    EXPECT_EQ(july9.sunset, "10:18PM");
    const CalendarDay july8 = calendarDay(QDate(2027, 7, 8), sources());
    EXPECT_EQ(july8.sunrise, "--:--");
    EXPECT_EQ(july8.sunset, "10:29PM") << "the first sunset after the polar day";
    expectRendering(page(QDate(2027, 7, 1), false), "vorkuta_2027-07_polar_edge_12h.html");
}

// On a day without sunrise the lunar day is the one in force at local noon:
// New and Full Moon fall on the day whose noon the phase follows, as on
// every other day they fall on the day whose sunrise it follows.
TEST_F(CalendarExportTest, SpecialDaysOfPolarMonthsFollowTheMoon) {
    place.Latitude = 69.65;
    place.Longitude = 18.96;
    place.TimeZone = 1;
    cache.LoadYearTables(2027, false);
    struct Phase {
        SpecialDay kind;
        QDateTime at;  // published instants, UT
    };
    const auto ut = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2027, month, day), QTime(hour, minute), Qt::UTC);
    };
    const Phase phases[] = {
        {SpecialDay::NewMoon, ut(1, 7, 20, 24)},   {SpecialDay::FullMoon, ut(1, 22, 12, 17)},
        {SpecialDay::NewMoon, ut(6, 4, 19, 40)},   {SpecialDay::FullMoon, ut(6, 19, 0, 44)},
        {SpecialDay::NewMoon, ut(7, 4, 3, 2)},     {SpecialDay::FullMoon, ut(7, 18, 15, 45)},
        {SpecialDay::FullMoon, ut(12, 13, 16, 9)}, {SpecialDay::NewMoon, ut(12, 27, 20, 12)},
    };
    QStringList expected, marked;
    for (const Phase& p : phases) {
        // Before local noon (zone 1): the day before's mark.
        const QDateTime local = p.at.toOffsetFromUtc(3600);
        const QDate day = local.time().hour() < 12 ? local.date().addDays(-1) : local.date();
        expected << QStringLiteral("%1 %2").arg(day.toString(Qt::ISODate), specialDayName(p.kind, strings));
    }
    for (int month : {1, 6, 7, 12})
        for (QDate d(2027, month, 1); d.month() == month; d = d.addDays(1)) {
            const CalendarDay day = calendarDay(d, sources());
            if (day.special == SpecialDay::NewMoon || day.special == SpecialDay::FullMoon)
                marked << QStringLiteral("%1 %2").arg(d.toString(Qt::ISODate), day.specialName);
        }
    EXPECT_EQ(marked, expected);
}

TEST_F(CalendarExportTest, NamesAreEscapedEverythingElseIsNot) {
    place.LocationName = QStringLiteral("Tom & Jerry's <Place>");
    place.CountryName = QStringLiteral("\"Q\" & <b>");
    const QByteArray html = page(QDate(2011, 1, 1), false);
    EXPECT_TRUE(html.contains("for Tom &amp; Jerry's &lt;Place&gt; (&quot;Q&quot; &amp; &lt;b&gt;) (27N40"));
    EXPECT_FALSE(html.contains("<Place>"));
}

TEST(CalendarExportFooter, CoordinatesInWholeMinutes) {
    struct Case {
        double lat, lon, zone;
        const char* text;
    };
    const Case cases[] = {
        {27.6667, 85.4333, 5.75, "(27N40,85E25) TMZ:5.75"},
        {40.7, -74, -5, "(40N42,74W00) TMZ:-5.00"},
        {0, 0, 0, "(0S00,0W00) TMZ:0.00"},
        {-33.8667, 151.2, 10, "(33S52,151E12) TMZ:10.00"},
        {12.0, 79.8, 5.5, "(12N00,79E48) TMZ:5.50"},  // 79.8 * 60 is 4788 in double arithmetic
        {-0.5, -0.25, -3.5, "(0S30,0W15) TMZ:-3.50"},
    };
    for (const Case& c : cases) EXPECT_EQ(footerCoordinates(c.lat, c.lon, c.zone), QString::fromLatin1(c.text));

    // Every whole-minute place as the settings put it in force shows its own
    // minutes: 4 deg 6 min is 4.1, and 4.1 * 60 is 245.99999999999997.
    EXPECT_EQ(footerCoordinates(4.1, -4.1, 1), "(4N06,4W06) TMZ:1.00");
    int wrong = 0;
    for (int degrees = 0; degrees < 90; ++degrees)
        for (int minutes = degrees == 0 ? 1 : 0; minutes < 60; ++minutes) {  // 0 itself reads S and W
            SettingsModel m;
            m.selectedTab = BuiltInTab;
            m.BuiltInRecord.latDegrees = degrees;
            m.BuiltInRecord.latMinutes = minutes;
            m.BuiltInRecord.lonDegrees = degrees;
            m.BuiltInRecord.lonMinutes = minutes;
            ApplyLocation(m);
            const QString want = QString::asprintf("(%dN%02d,%dE%02d)", degrees, minutes, degrees, minutes);
            if (!footerCoordinates(m.main.Latitude, m.main.Longitude, 0).startsWith(want)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

// Writing the file: each failure is reported and leaves the page of the
// last good export in place.
class ExportFileTest : public ::testing::Test {
protected:
    ExportResult exportTo(const QString& path) {
        return ExportCalendar({QDate(2011, 1, 1), false, true, kSite, kEnglish}, {place, strings, cache, true, true},
                              path);
    }
    QTemporaryDir dir;
    AlmanacLibrary none;
    SettingsInForce place = testing::kathmandu();
    StringTables strings = StringTables::english();
    YearDataCache cache{none, place};
};

TEST_F(ExportFileTest, WritesThePageIntoAPrivateNewFolder) {
    const QString path = dir.filePath(QStringLiteral("KireTemp/alma.html"));
    const ExportResult r = exportTo(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.title, "January 2011");
    EXPECT_TRUE(readFile(path).startsWith("<HTML>\n"));
    EXPECT_EQ(r.page, readFile(path));  // what the print view shows
    EXPECT_EQ(QFile::permissions(dir.filePath(QStringLiteral("KireTemp"))) & 0x0077, 0);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("KireTemp"))).entryList(QDir::Files), QStringList{"alma.html"});
}

TEST_F(ExportFileTest, AFolderThatCannotBeCreated) {
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ExportResult r = exportTo(dir.filePath(QStringLiteral("blocker/KireTemp/alma.html")));
    EXPECT_EQ(r.status, ExportResult::Status::FolderError);
    EXPECT_EQ(r.message, "Cannot create " + dir.filePath(QStringLiteral("blocker/KireTemp")) + " directory.");
}

TEST_F(ExportFileTest, AFileThatCannotBeOpened) {
    const QString path = dir.filePath(QStringLiteral("alma.html"));
    ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should be
    const ExportResult r = exportTo(path);
    EXPECT_EQ(r.status, ExportResult::Status::OpenError);
    EXPECT_EQ(r.message, "Error opening export file");

    // The message is the language's in force.
    strings.VarStr[static_cast<int>(Text::ExportFileNotOpened)] = QStringLiteral("Fehler beim Öffnen");
    EXPECT_EQ(exportTo(path).message, QStringLiteral("Fehler beim Öffnen"));
}

TEST_F(ExportFileTest, ALinkPlantedAtThePagesNameIsReplacedNotWrittenThrough) {
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    QFile mine(victim);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("the user's own file");
    mine.close();
    const QString path = dir.filePath(QStringLiteral("alma.html"));
    ASSERT_TRUE(QFile::link(victim, path));

    const ExportResult r = exportTo(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(readFile(victim), "the user's own file");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readFile(path), r.page);
}

TEST_F(ExportFileTest, AWriteThatFailsLeavesTheLastGoodPage) {
    const QString path = dir.filePath(QStringLiteral("alma.html"));
    ASSERT_TRUE(exportTo(path).ok());
    const QByteArray good = readFile(path);

    // A file-size limit makes the writes fail as a full disk would.
    place.LocationName = QStringLiteral("Elsewhere");
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4000;
    setrlimit(RLIMIT_FSIZE, &small);
    const ExportResult r = exportTo(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(r.status, ExportResult::Status::WriteError);
    EXPECT_EQ(r.message, "Error writing export file");
    EXPECT_EQ(r.reason, "File too large");
    EXPECT_TRUE(r.page.isEmpty());
    EXPECT_EQ(readFile(path), good);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"alma.html"});  // no temporary left
}

}  // namespace
}  // namespace kirevan
