// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli sun over a whole year near the polar circle, where sunsets
// fall after midnight and sunrises before it, against the CLI's own
// calendar file of the same place and year: every format gives the
// instants the calendar has.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

const QString kCli = kBinDir + QStringLiteral("/kirevan-cli");
const QStringList kPlace{"--lat", "66", "--lon", "5", "--tz", "2"};

class SunCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The calendar file to the second, as sun is by default.
        home.writeSettings("[General]\nTimeAccuracy=0\nCheckUpdates=0\n");
    }
    ProcessResult cli(const QStringList& args) { return runProcess(kCli, args, home.env); }
    TestHome home;
};

// "2027-06-11T00:30:55+02:00" or "...Z" as the calendar file writes UTC.
QString icsUtc(const QString& iso) {
    return QDateTime::fromString(iso, Qt::ISODate).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

TEST_F(SunCli, AYearAtThePolarCircleGivesTheCalendarFilesInstantsInEveryFormat) {
    const ProcessResult ics = cli(QStringList{"ics", "--year", "2027"} + kPlace);
    ASSERT_EQ(ics.exitCode, 0) << ics.err.toStdString();
    QSet<QString> calendar;
    static const QRegularExpression start(QStringLiteral("^DTSTART:(\\d{8}T\\d{6}Z)\r?$"),
                                          QRegularExpression::MultilineOption);
    for (auto it = start.globalMatch(ics.out); it.hasNext();) calendar.insert(it.next().captured(1));
    ASSERT_GT(calendar.size(), 600);

    const ProcessResult json = cli(QStringList{"sun", "--year", "2027", "--json"} + kPlace);
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray days = QJsonDocument::fromJson(json.out.toUtf8()).object()["days"].toArray();
    ASSERT_EQ(days.size(), 365);
    const QStringList tsv = cli(QStringList{"sun", "--year", "2027", "--format", "tsv"} + kPlace)
                                .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList text =
        cli(QStringList{"sun", "--year", "2027"} + kPlace).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(tsv.size(), 365);
    ASSERT_EQ(text.size(), 365);

    QSet<QString> sun;
    int sunsetsAfterMidnight = 0;
    for (int i = 0; i < days.size(); ++i) {
        const QJsonObject day = days[i].toObject();
        const QString date = day["date"].toString();
        const QStringList fields = tsv[i].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 5) << tsv[i].toStdString();
        int column = 1;
        for (const char* kind : {"sunrise", "sunset"}) {
            const QJsonObject e = day[QLatin1String(kind)].toObject();
            const QString local = e["local"].toString();
            EXPECT_EQ(fields[column], local) << date.toStdString() << " " << kind;
            EXPECT_EQ(fields[column + 2], e["utc"].toString()) << date.toStdString() << " " << kind;
            ++column;
            if (local.isEmpty()) continue;
            sun.insert(icsUtc(local));
            // The text line marks an event on another date than its own.
            const QString onDate = local.left(10);
            const QString mark = onDate > date   ? QStringLiteral(" (the day after)")
                                 : onDate < date ? QStringLiteral(" (the day before)")
                                                 : QString();
            const QString shown = QStringLiteral("%1 %2%3").arg(QLatin1String(kind), local.mid(11, 8), mark);
            EXPECT_TRUE(text[i].contains(shown)) << text[i].toStdString() << " lacks " << shown.toStdString();
            if (QLatin1String(kind) == QLatin1String("sunset") && onDate > date) ++sunsetsAfterMidnight;
        }
    }
    EXPECT_GT(sunsetsAfterMidnight, 0) << "the sweep holds sunsets after midnight";
    EXPECT_EQ(sun, calendar);
    // The case first seen: that sunset is the next day's, as next says.
    EXPECT_TRUE(cli(QStringList{"sun", "2027-06-10"} + kPlace).out.contains("sunset 00:30:55 (the day after)"));
}

}  // namespace
