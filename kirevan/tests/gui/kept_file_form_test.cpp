// SPDX-License-Identifier: GPL-3.0-or-later
// Settings › "Keep a Calendar File Up to Date…" with the main form: the
// dialog writes the file, the clock's ticks renew it on the next day, and a
// new place is written at once.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "core/calendar_sync/kept_calendar_file.h"
#include "support/form_harness.h"
#include "support/test_printers.h"
#include "ui/calendar_sync/kept_file_dialog.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

DateTime at(int y, int mo, int d, int h, int mi) { return EncodeDateTime({y, mo, d, h, mi, 0, 0}); }

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class KeptFileForm : public ::testing::Test, protected FormHarness {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("Kirevan.ics"));
};

}  // namespace

TEST_F(KeptFileForm, TheDialogKeepsTheFileThatTheClockAndANewPlaceRenew) {
    writeSettings("SelectCustom=1\nLatMin=5\nLatSec=33\nLocationName=Accra\nCountryName=Ghana\n");
    auto form = start(at(2027, 3, 10, 20, 0));
    form->askKeptFile = [&](QWidget*, const QString& title, const QString&) {
        EXPECT_EQ(title, "Keep a Calendar File Up to Date");
        return file;
    };
    EXPECT_EQ(form->menu().KeepCalendarFile1->text(), QString::fromUtf8("Keep a Calendar File Up to Date\u2026"));
    form->menu().KeepCalendarFile1->trigger();
    KeptFileDialog* dialog = form->keptFileDialog();
    ASSERT_NE(dialog, nullptr);
    QLabel* status = dialog->findChild<QLabel*>(QStringLiteral("KeptFileStatus"));
    EXPECT_EQ(status->text(), "No calendar file is kept up to date.");
    dialog->findChild<QPushButton*>(QStringLiteral("KeptFileChoose"))->click();
    EXPECT_EQ(
        status->text(),
        "Last written " + QLocale().toString(QDateTime(QDate(2027, 3, 10), QTime(20, 0)), QLocale::ShortFormat) + ".");
    QByteArray ics = contents(file);
    EXPECT_EQ(ics.count("BEGIN:VEVENT"), 2 * kKeptFileDays);
    EXPECT_TRUE(ics.contains("LOCATION:Accra\\, Ghana"));

    // Sunrises only, at once.
    dialog->findChild<QComboBox*>(QStringLiteral("Ceremonies"))->setCurrentIndex(1);
    ics = contents(file);
    EXPECT_EQ(ics.count("BEGIN:VEVENT"), kKeptFileDays);
    EXPECT_FALSE(ics.contains("X-KIREVAN-CEREMONY:SUNSET"));
    EXPECT_TRUE(ics.contains("UID:20270310-sunrise-"));

    // The ticks of the night: the next day's file begins a day later.
    time.advanceTo(at(2027, 3, 11, 0, 2));
    ics = contents(file);
    EXPECT_FALSE(ics.contains("UID:20270310-sunrise-"));
    EXPECT_TRUE(ics.contains("UID:20270311-sunrise-"));
    EXPECT_TRUE(status->text().contains(QLocale().toString(QDate(2027, 3, 11), QLocale::ShortFormat)))
        << status->text().toStdString();

    // A new place, at once.
    {
        QSettings stored(settingsFile(), QSettings::IniFormat);
        for (const auto& [key, value] :
             {std::pair{"LatMin", "59"}, {"LonMin", "10"}, {"LocationName", "Oslo"}, {"CountryName", "Norway"}})
            stored.setValue(QLatin1String(key), QLatin1String(value));
    }
    form->reload();
    EXPECT_TRUE(contents(file).contains("LOCATION:Oslo\\, Norway"));

    // No longer kept: the file stays as it was.
    dialog->findChild<QPushButton*>(QStringLiteral("KeptFileStop"))->click();
    EXPECT_EQ(status->text(), "No calendar file is kept up to date.");
    ASSERT_TRUE(QFile::remove(file));
    time.advanceTo(at(2027, 3, 12, 0, 2));
    EXPECT_FALSE(QFile::exists(file));
    dialog->close();
}
