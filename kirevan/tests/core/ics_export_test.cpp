// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar files (iCalendar): the format's rules (lines, folding, escaping)
// and the events against the tray's own next-ceremony search. A real
// iCalendar parser reads the files kirevan-cli writes in the process tests.

#include "core/calendar/ics_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/settings/settings_model.h"
#include "core/sun/day_ceremonies.h"
#include "core/text/string_tables.h"
#include "support/file_size_limit.h"
#include "support/test_printers.h"

namespace kirevan {
namespace {

using Event = QMap<QString, QString>;  // property name (with parameters) -> value as written

// The content lines, unfolded.
QStringList contentLines(const QByteArray& text) {
    // CR LF and one space are a fold, so they go before the split; otherwise the rest of a long
    // line would pass for a property of its own. Just one space is taken, so a space that belongs
    // to the value stays.
    QByteArray unfolded = text;
    unfolded.replace("\r\n ", "");
    QStringList lines = QString::fromUtf8(unfolded).split(QStringLiteral("\r\n"));
    // Text that ends in CR LF splits into one more, empty element. It is taken off here, so
    // callers get the real lines only.
    EXPECT_EQ(lines.takeLast(), "") << "the last line ends in CR LF too";
    return lines;
}

// The events' properties; an alarm's are prefixed "VALARM.".
QList<Event> events(const QByteArray& text) {
    QList<Event> out;
    QString prefix;
    for (const QString& line : contentLines(text)) {
        // The first colon ends the name, so parameters stay with the name and a later colon stays
        // in the value.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString name = line.left(colon), value = line.mid(colon + 1);
        // Properties of the calendar itself come before the first event and are dropped, as the
        // list is still empty then. The prefix keeps an alarm's properties from overwriting an
        // event's of the same name.
        if (line == QLatin1String("BEGIN:VEVENT")) out.append(Event());
        else if (line == QLatin1String("BEGIN:VALARM")) prefix = QStringLiteral("VALARM.");
        else if (line == QLatin1String("END:VALARM")) prefix.clear();
        else if (!out.isEmpty() && line != QLatin1String("END:VEVENT") && !line.startsWith(QLatin1String("END:VCAL")))
            out.last().insert(prefix + name, value);
    }
    return out;
}

QDateTime utc(const QString& value) {
    QDateTime t = QDateTime::fromString(value, QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // The quoted Z is plain text to the format, so the value is first read as local time. This
    // marks the same clock reading as UT and converts nothing.
    t.setTimeSpec(Qt::UTC);
    return t;
}

// Accuracy 1 means whole minutes and 0 means seconds. The interval of 30 minutes leads to an alarm
// only once a test ticks KirevanReminderYes1.
SettingsModel place(const char* name, const char* country, double lat, double lon, double zone, int accuracy = 1) {
    SettingsModel m;
    m.main.Latitude = lat;
    m.main.Longitude = lon;
    m.main.TimeZone = zone;
    m.main.LocationName = QString::fromUtf8(name);
    m.main.CountryName = QString::fromUtf8(country);
    m.main.TimeAccuracy = accuracy;
    m.main.ReminderInterval = 30;
    return m;
}

// The local wall-clock instant of an event written in UT, for a fixed zone.
DateTime wallClock(const QString& dtstart, double zone) {
    // The offset is in seconds: zone 5.5 gives 19800, so 01:00 UT becomes 06:30. Date and time are
    // both read after the shift, because it can move an event to another day.
    const QDateTime local = utc(dtstart).toOffsetFromUtc(static_cast<int>(zone * 3600));
    const QDate d = local.date();
    const QTime t = local.time();
    return EncodeDateTime({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0});
}

// Every event is the ceremony the tray's search finds after the one before.
void expectTheTraysCeremonies(const QList<Event>& list, const Observer& observer, DateTime from) {
    DateTime now = from;
    for (const Event& e : list) {
        const NextCeremonyState next = computeNextCeremony(now, observer);
        ASSERT_TRUE(next.found());
        // A missing, extra or misplaced event breaks the chain here, and the rest of the list is
        // not compared. Events lacking after the last one go unnoticed, so callers check the count
        // themselves.
        ASSERT_EQ(next.NextCeremony, wallClock(e["DTSTART"], observer.timeZone)) << e["UID"].toStdString();
        EXPECT_EQ(e["SUMMARY"], next.NextIsSunrise ? "Sunrise Kirevan" : "Sunset Kirevan");
        // One second further on, as a fraction of a day, so that the search finds the next
        // ceremony and not the same one again.
        now = addDays(next.NextCeremony, 1.0 / 86400);
    }
}

}  // namespace

TEST(IcsFormat, LongLinesFoldAt75OctetsAndNeverInsideACharacter) {
    // Two-, three- and four-byte characters at every position around the cut.
    QList<QByteArray> lines{QByteArray("SUMMARY:short"), QByteArray(200, 'x'), QByteArray(75, 'y'),
                            QByteArray(76, 'z')};
    // These leads put the limit at each offset within a character. After 74 bytes of "a", for
    // example, a euro sign has one byte within the 75 and two beyond, so the fold must come before
    // it. Forty repeats make the text long enough for cuts in continuation lines too.
    for (const char* character : {"\u00fc", "\u20ac", "\U0001F305"})
        for (int lead = 68; lead <= 76; ++lead) lines << QByteArray(lead, 'a') + QByteArray(character).repeated(40);
    for (const QByteArray& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QByteArray folded = icsFolded(line);
        ASSERT_TRUE(folded.endsWith("\r\n"));
        // The final CR LF is cut off first, so it adds no empty line. Splitting at LF leaves a CR
        // on each line but the last, which the loop checks and takes off.
        const QList<QByteArray> physical = folded.chopped(2).split('\n');
        for (int i = 0; i < physical.size(); ++i) {
            QByteArray l = physical[i];
            if (i + 1 < physical.size()) {
                ASSERT_TRUE(l.endsWith('\r'));
                l.chop(1);
            }
            // The 75 octets include the space that opens a continuation line, but not the line
            // end.
            EXPECT_LE(l.size(), 75);
            if (i > 0) {
                EXPECT_TRUE(l.startsWith(' '));
            }
            // Each line on its own is whole UTF-8.
            EXPECT_EQ(QString::fromUtf8(l).toUtf8(), l);
            EXPECT_FALSE(QString::fromUtf8(l).contains(QChar::ReplacementCharacter));
        }
        QByteArray unfolded = folded;
        unfolded.replace("\r\n ", "");
        // Folding may lose or add nothing: without the folds the line is the one put in.
        EXPECT_EQ(unfolded, line + "\r\n");
        // Exactly 75 octets still fit on one line. The row of 75 "y" stays whole, while the 76 "z"
        // have to be folded.
        if (line.size() <= 75) {
            EXPECT_EQ(folded, line + "\r\n");
        }
    }
}

TEST(IcsFormat, TextValuesAreEscaped) {
    // CR LF gives one escaped line break and not two, and U+2028 counts as a break as well. The
    // bell, a control character, is dropped, but the tab stays.
    const struct {
        QString text;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("Auroville, India"), "Auroville\\, India"},
        {QStringLiteral("Zürich; Altstadt"), "Z\xc3\xbcrich\\; Altstadt"},
        {QStringLiteral("C:\\Temp"), "C:\\\\Temp"},
        {QStringLiteral("two\nlines\r\nand\rthree"), "two\\nlines\\nand\\nthree"},
        {QStringLiteral("tab\tand bell\a gone"), "tab\tand bell gone"},
        {QStringLiteral("\u00e5\u2028x"), "\xc3\xa5\\nx"},
    };
    for (const auto& c : cases) EXPECT_EQ(icsEscaped(c.text), c.written) << c.text.toStdString();
}

TEST(IcsFormat, UidsAreStableAndFileNamesSafe) {
    const QDate d(2027, 3, 28);
    const QString uid = icsUid(d, true, QStringLiteral("Berlin"), QStringLiteral("Germany"));
    EXPECT_TRUE(uid.startsWith("20270328-sunrise-")) << uid.toStdString();
    EXPECT_TRUE(uid.endsWith("@kirevan"));
    // Calendar programs know an event by its UID: the same one on a later import updates the
    // event, a new one adds a second entry. Day, kind of ceremony, town and country must therefore
    // each make a difference.
    EXPECT_EQ(uid, icsUid(d, true, QStringLiteral("Berlin"), QStringLiteral("Germany")));
    for (const QString& other : {icsUid(d, false, QStringLiteral("Berlin"), QStringLiteral("Germany")),
                                 icsUid(d.addDays(1), true, QStringLiteral("Berlin"), QStringLiteral("Germany")),
                                 icsUid(d, true, QStringLiteral("Berlin"), QStringLiteral("USA")),
                                 icsUid(d, true, QStringLiteral("Bern"), QStringLiteral("Germany"))})
        EXPECT_NE(uid, other);
    // Only letters, digits and - . @: nothing to escape.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-z.@-]+$")).match(uid).hasMatch());

    EXPECT_EQ(icsFileName(QStringLiteral("Auroville"), QStringLiteral("2027")), "Kirevan-Auroville-2027.ics");
    EXPECT_EQ(icsFileName(QStringLiteral("São Paulo"), QStringLiteral("2027-03")), "Kirevan-São_Paulo-2027-03.ics");
    // The two dots and the slash come out as a single underscore, so the name holds no separator
    // that could lead into another folder.
    EXPECT_EQ(icsFileName(QStringLiteral("../etc/x\ny"), QStringLiteral("2027")), "Kirevan-_etc_x_y-2027.ics");
    // With no place name its hyphen goes too.
    EXPECT_EQ(icsFileName(QString(), QStringLiteral("2027")), "Kirevan-2027.ics");
}

TEST(IcsCalendarFile, AMonthAtAurovilleHoldsEveryCeremonyTheTrayAnnounces) {
    SettingsModel m = place("Auroville", "India", 12.0, 79.8, 5.5);
    m.ticks.tick(Item::KirevanReminderYes1);
    // A fixed stamp, so that DTSTAMP can be compared with a literal below.
    const QDateTime stamp(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
    const IcsCalendar ics =
        icsCalendar(icsRequest(m, StringTables::english(), QDate(2027, 3, 1), QDate(2027, 3, 31), stamp));
    // A sunrise and a sunset on each of the 31 days.
    EXPECT_EQ(ics.events, 62);
    // Once each CR LF is gone, an LF that remains was written alone. The text is copied first
    // because replace changes the array it is called on.
    EXPECT_FALSE(QByteArray(ics.text).replace("\r\n", "").contains('\n')) << "every line ends in CR LF";

    const IcsCalendar again =
        icsCalendar(icsRequest(m, StringTables::english(), QDate(2027, 3, 1), QDate(2027, 3, 31), stamp));
    const QList<Event> list = events(again.text);
    ASSERT_EQ(list.size(), 62);
    const QStringList lines = contentLines(again.text);
    EXPECT_EQ(lines.first(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.last(), "END:VCALENDAR");
    EXPECT_TRUE(lines.contains("VERSION:2.0"));
    EXPECT_TRUE(lines.contains("PRODID:-//Orvanel//Kirevan for Linux//EN"));
    EXPECT_TRUE(lines.contains("X-WR-CALNAME:Kirevan Auroville"));
    EXPECT_TRUE(lines.contains("NAME:Kirevan Auroville"));
    EXPECT_TRUE(lines.contains("REFRESH-INTERVAL;VALUE=DURATION:P1D"));
    EXPECT_TRUE(lines.contains("X-PUBLISHED-TTL:P1D"));

    const Event& first = list.first();
    EXPECT_EQ(first["UID"], icsUid(QDate(2027, 3, 1), true, "Auroville", "India"));
    EXPECT_EQ(first["DTSTAMP"], "20261201T080000Z");
    EXPECT_EQ(first["DURATION"], "PT15M");
    EXPECT_EQ(first["X-KIREVAN-CEREMONY"], "SUNRISE");
    EXPECT_EQ(first["LOCATION"], "Auroville\\, India");
    EXPECT_EQ(first["VALARM.ACTION"], "DISPLAY");
    // The 30 minutes set by place(), as a duration; the minus sign puts the alarm before the
    // start.
    EXPECT_EQ(first["VALARM.TRIGGER"], "-PT30M");
    EXPECT_EQ(first["VALARM.DESCRIPTION"], "Sunrise Kirevan");
    EXPECT_TRUE(first["DTSTART"].endsWith("00Z")) << "whole minutes, as the stored accuracy says";
    // The search starts at local midnight on 1 March, so the first event must be the first
    // ceremony of that day.
    expectTheTraysCeremonies(list, m.observer(), EncodeDate(2027, 3, 1));

    // With seconds, and without the reminder, no alarm.
    m.main.TimeAccuracy = 0;
    m.ticks.untick(Item::KirevanReminderYes1);
    const QList<Event> seconds =
        events(icsCalendar(icsRequest(m, StringTables::english(), QDate(2027, 3, 1), QDate(2027, 3, 31), stamp)).text);
    ASSERT_EQ(seconds.size(), 62);
    EXPECT_FALSE(seconds.first().contains("VALARM.TRIGGER"));
    expectTheTraysCeremonies(seconds, m.observer(), EncodeDate(2027, 3, 1));
}

TEST(IcsCalendarFile, OptionsChooseAlarmDurationCeremoniesAndName) {
    SettingsModel m = place("Auroville", "India", 12.0, 79.8, 5.5);
    m.ticks.tick(Item::KirevanReminderYes1);
    const QDateTime stamp(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
    const struct {
        const char* what;
        // In this order: minutes of the alarm, minutes of the event, ceremonies, name. Left out,
        // the alarm follows the tray's reminder and the name comes from the place. An alarm of 0
        // means none, even with the reminder ticked.
        IcsOptions options;
        bool reminderTicked;
        int events;
        const char* trigger;  // "" for no alarm
        const char* duration;
        const char* mark;  // every event's X-KIREVAN-CEREMONY; "" for both kinds
        const char* name;
    } cases[] = {
        {"defaults: the tray's reminder", {}, true, 62, "-PT30M", "PT15M", "", "Kirevan Auroville"},
        {"defaults, reminder off", {}, false, 62, "", "PT15M", "", "Kirevan Auroville"},
        {"no alarm", {0, 15, IcsCeremonies::Both, {}}, true, 62, "", "PT15M", "", "Kirevan Auroville"},
        {"alarm without the tray's reminder",
         {45, 20, IcsCeremonies::Sunrise, QStringLiteral(" Fire, Morning ")},
         false,
         31,
         "-PT45M",
         "PT20M",
         "SUNRISE",
         "Fire\\, Morning"},
        {"sunsets, out of range values clamped",
         {-5, 100000, IcsCeremonies::Sunset, {}},
         true,
         31,
         "",
         "PT720M",
         "SUNSET",
         "Kirevan Auroville"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one model, so the tick is set or removed each time; otherwise it would
        // carry over from the case before.
        if (c.reminderTicked) m.ticks.tick(Item::KirevanReminderYes1);
        else m.ticks.untick(Item::KirevanReminderYes1);
        const IcsCalendar ics = icsCalendar(
            icsRequest(m, StringTables::english(), QDate(2027, 3, 1), QDate(2027, 3, 31), stamp, c.options));
        const QList<Event> list = events(ics.text);
        ASSERT_EQ(list.size(), c.events);
        EXPECT_EQ(ics.events, c.events);
        const QStringList lines = contentLines(ics.text);
        // The expected name is the escaped one: " Fire, Morning " loses its outer spaces and gets
        // a backslash before the comma.
        EXPECT_TRUE(lines.contains(QStringLiteral("X-WR-CALNAME:") + QString::fromUtf8(c.name)));
        EXPECT_TRUE(lines.contains(QStringLiteral("NAME:") + QString::fromUtf8(c.name)));
        for (const Event& e : list) {
            // Without an alarm the key is missing, and the lookup then gives an empty string,
            // equal to the "" of the case.
            EXPECT_EQ(e["VALARM.TRIGGER"], c.trigger);
            // An event lasts 720 minutes at most, so 100000 becomes PT720M. The -5 of the same
            // case counts as 0, which gives no alarm.
            EXPECT_EQ(e["DURATION"], c.duration);
            const QString mark = e["X-KIREVAN-CEREMONY"];
            // Compared with the UID because a case with both kinds has no single mark to expect.
            EXPECT_EQ(mark, e["UID"].contains("-sunrise-") ? "SUNRISE" : "SUNSET");
            if (*c.mark) {
                EXPECT_EQ(mark, c.mark);
            }
            EXPECT_TRUE(e["UID"].endsWith(kIcsUidDomain));
        }
    }
}

TEST(IcsCalendarFile, RollingPeriodsAndCeremonyNames) {
    const QDate today(2027, 12, 20);
    EXPECT_EQ(rollingPeriod(today, 400).first, today);
    // Both ends count, so 400 days end 399 days after the first: 12 days lead to 1 January 2028,
    // the 366 of the leap year to 1 January 2029, and the other 21 to the 22nd.
    EXPECT_EQ(rollingPeriod(today, 400).last, QDate(2029, 1, 22));
    EXPECT_EQ(rollingPeriod(today, 1).last, today);
    EXPECT_EQ(rollingPeriod(today, 0).last, today) << "at least today";
    // The upper bound is a number of days, and today is one of them, hence the minus one.
    EXPECT_EQ(rollingPeriod(today, 1000000).last, today.addDays(kIcsMaxDays - 1));
    EXPECT_EQ(icsPeriodName({QDate(2027, 1, 1), QDate(2027, 12, 31)}), "2027");
    // A whole year or a whole month gets a short name. In the leap year 2028 February is whole
    // only with the 29th; the next period stops one day before the end of its month and is named
    // by both dates.
    EXPECT_EQ(icsPeriodName({QDate(2028, 2, 1), QDate(2028, 2, 29)}), "2028-02");
    EXPECT_EQ(icsPeriodName({QDate(2027, 2, 1), QDate(2027, 2, 27)}), "2027-02-01_2027-02-27");
    EXPECT_EQ(icsPeriodName(rollingPeriod(today, 400)), "2027-12-20_2029-01-22");
    EXPECT_EQ(ceremoniesNamed(QStringLiteral("sunrise")), IcsCeremonies::Sunrise);
    EXPECT_EQ(ceremoniesNamed(QStringLiteral("sunset")), IcsCeremonies::Sunset);
    EXPECT_EQ(ceremoniesNamed(QStringLiteral("both")), IcsCeremonies::Both);
    // Names must match exactly; another one gives no value rather than a default.
    EXPECT_EQ(ceremoniesNamed(QStringLiteral("Sunrise")), std::nullopt);
}

TEST(IcsCalendarFile, PolarDaysHaveNoEventForWhatDoesNotHappen) {
    // Tromsø in January: the Sun comes back in the middle of the month.
    const SettingsModel m = place("Tromsø", "Norway", 69.65, 18.96, 1);
    const IcsCalendar ics = icsCalendar(
        icsRequest(m, StringTables::english(), QDate(2027, 1, 1), QDate(2027, 1, 31), QDateTime::currentDateTimeUtc()));
    const QList<Event> list = events(ics.text);
    ASSERT_EQ(list.size(), ics.events);
    int expected = 0;
    // The sum over the single dates comes from the function that lists a day's ceremonies, so the
    // count needs no fixed number here.
    for (int day = 1; day <= 31; ++day)
        expected += static_cast<int>(ceremoniesOnDate(EncodeDate(2027, 1, day), m.observer()).size());
    EXPECT_EQ(ics.events, expected);
    // With a sunrise and a sunset each day there would be 62, so the two bounds show that some
    // days have events and others have none.
    EXPECT_GT(ics.events, 0);
    EXPECT_LT(ics.events, 40);
    // Compared as text: a UID starts with its date as yyyyMMdd, so those from 10 January on sort
    // after this one.
    EXPECT_GT(list.first()["UID"], "20270110") << "the polar night gives the first days nothing";
    expectTheTraysCeremonies(list, m.observer(), EncodeDate(2027, 1, 1));

    // Midnight sun: a month of no ceremony is a calendar with no event.
    const IcsCalendar june = icsCalendar(
        icsRequest(m, StringTables::english(), QDate(2027, 6, 1), QDate(2027, 6, 30), QDateTime::currentDateTimeUtc()));
    EXPECT_EQ(june.events, 0);
    EXPECT_EQ(contentLines(june.text).last(), "END:VCALENDAR");
}

TEST(IcsCalendarFile, AFileIsReplacedOnlyWhenWrittenWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kirevan.ics"));
    const SettingsModel m = place("Auroville", "India", 12.0, 79.8, 5.5);
    const IcsRequest r =
        icsRequest(m, StringTables::english(), QDate(2027, 2, 1), QDate(2027, 2, 28), QDateTime::currentDateTimeUtc());
    {
        // The block closes the file, which writes "old" to the disk before the export replaces it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const IcsWriteResult written = writeIcsFile(r, path);
    EXPECT_TRUE(written.ok) << written.error.toStdString();
    // Two ceremonies on each of the 28 days.
    EXPECT_EQ(written.events, 56);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("BEGIN:VCALENDAR\r\n"));

    // The folder is missing and is not made for the caller: the export fails with a reason.
    const IcsWriteResult failed = writeIcsFile(r, dir.filePath(QStringLiteral("missing/Kirevan.ics")));
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
}

TEST(IcsCalendarFile, AFullDiskLeavesTheFormerCalendarAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("feb.ics"));
    const SettingsModel m = place("Auroville", "India", 12.0, 79.8, 5.5);
    const IcsRequest r =
        icsRequest(m, StringTables::english(), QDate(2027, 2, 1), QDate(2027, 2, 28), QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(writeIcsFile(r, path).ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    // The limit set below must be smaller than the file, or the second export would succeed and
    // the test would show nothing.
    ASSERT_GT(whole.size(), 8 * 1024);

    IcsWriteResult cut;
    {
        // The limit belongs to this block, which holds nothing but the export that has to fail.
        const testing::FileSizeLimit limit(8 * 1024);
        cut = writeIcsFile(r, path);
    }
    EXPECT_FALSE(cut.ok);
    // The system's text for EFBIG, the error of a write beyond the process's file size limit.
    EXPECT_EQ(cut.error, "File too large");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), whole);
    // A partly written file must not stay beside the former one either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"feb.ics"});
}

}  // namespace kirevan
