// SPDX-License-Identifier: GPL-3.0-or-later
// "Daylight Saving from System Clock" in the running program: the tray
// through Berlin's spring change, the item's tool tip, the same setting in
// the location dialog, and the calendar window's "Export to Calendar App…".

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/files/user_folders.h"
#include "support/form_harness.h"
#include "support/test_printers.h"
#include "ui/calendar/calendar_labels.h"
#include "ui/calendar/calendar_window.h"
#include "ui/calendar/ics_options_dialog.h"
#include "ui/location/location_dialog.h"
#include "ui/tray/bar_menu.h"
#include "ui/windows.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Berlin, 52°31' N 13°24' E, zone 1, on the Custom tab; its box unticked.
constexpr char kBerlin[] =
    "SelectCustom=1\nLatMin=52\nLatSec=31\nLonMin=13\nLonSec=24\nTmz=1\nLocationName=Berlin\n"
    "CountryName=Germany\nTimeAccuracy=0\n";

DateTime at(int y, int mo, int d, int h, int mi, int s = 0) { return EncodeDateTime({y, mo, d, h, mi, s, 0}); }

QString text(DateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

class DaylightSavingForm : public ::testing::Test, protected FormHarness {
protected:
    void SetUp() override { systemZone = QTimeZone("Europe/Berlin"); }
    QString stored(const char* key) const {
        return QSettings(settingsFile(), QSettings::IniFormat).value(QLatin1String(key)).toString();
    }
    QAction* item(TMainForm& form) const { return form.optionAction(Item::AutoDaylightSaving1); }
    // The tool tip as the menu shows it when it opens.
    QString toolTip(TMainForm& form) const {
        emit form.menu().PopupMenu->aboutToShow();
        return item(form)->toolTip();
    }
    static QCheckBox* box(TForm2* dialog, const char* name) { return dialog->findChild<QCheckBox*>(name); }
};

}  // namespace

TEST_F(DaylightSavingForm, TheTrayIsRightOnBothSidesOfTheSpringChange) {
    writeSettings(QByteArray(kBerlin) + "AutoDaylightSaving=true\n");
    auto form = start(at(2027, 3, 27, 19, 0));
    EXPECT_EQ(text(form->appState().ceremony().NextCeremony), "2027-03-28 06:56:31");
    EXPECT_EQ(form->appState().ceremony().SecondsToNext, 39391);  // ten hours, not eleven: the night is an hour shorter
    EXPECT_EQ(form->menu().NEXTKIREVAN->text(), "Next Kirevan in 10hrs 56mins");
    EXPECT_EQ(form->menu().SUNRISE->text(), "SUNRISE 06:56:31 (Mar 28)");

    // The clock runs through the night: the reminder half an hour before
    // the summer-time sunrise, not before the standard-time one.
    time.advanceTo(at(2027, 3, 28, 6, 25, 0));
    EXPECT_TRUE(player.played.isEmpty()) << player.played.join(' ').toStdString();
    time.advanceTo(at(2027, 3, 28, 6, 27, 0));
    EXPECT_EQ(player.played.join(' ').toStdString(), "kirevan.wav");
    time.advanceTo(at(2027, 3, 28, 7, 0));
    EXPECT_EQ(text(form->appState().ceremony().NextCeremony), "2027-03-28 19:27:39");

    // Unticked, the box (unticked) decides: an hour earlier, stored at once.
    item(*form)->trigger();
    EXPECT_FALSE(item(*form)->isChecked());
    EXPECT_EQ(stored("AutoDaylightSaving"), "0");
    EXPECT_EQ(text(form->appState().ceremony().NextCeremony), "2027-03-28 18:27:39");
    EXPECT_EQ(form->menu().SUNSET->text(), "SUNSET  18:27:39 (Mar 28)");
}

TEST_F(DaylightSavingForm, TheItemsToolTipSaysWhetherTheComputersZoneFitsAndWhyNot) {
    writeSettings(QByteArray(kBerlin) + "AutoDaylightSaving=true\n");
    auto berlin = start(at(2027, 7, 1, 12, 0));
    EXPECT_TRUE(item(*berlin)->isChecked());
    EXPECT_EQ(toolTip(*berlin), "Daylight saving follows this computer's time zone, Europe/Berlin.");
    EXPECT_TRUE(berlin->menu().PopupMenu->findChild<QMenu*>(QStringLiteral("Settings1"))->toolTipsVisible());
    berlin.reset();

    // Auroville, the first start's place, on the same computer.
    writeSettings("AutoDaylightSaving=true\n");
    auto auroville = start(at(2027, 7, 1, 12, 0));
    EXPECT_EQ(toolTip(*auroville),
              "Not in use for this location: its time zone (UTC+05:30) is not this computer's "
              "(Europe/Berlin, UTC+01:00). The location's DST box applies.");
    auroville.reset();

    systemZone = QTimeZone();
    writeSettings(QByteArray(kBerlin) + "AutoDaylightSaving=true\nLanguageName=Deutsch\n");
    auto unknown = start(at(2027, 7, 1, 12, 0));
    EXPECT_EQ(item(*unknown)->text(), "Sommerzeit nach der Systemuhr");
    EXPECT_EQ(toolTip(*unknown), QString::fromUtf8("Nicht in Gebrauch: Die Zeitzone dieses Computers ist unbekannt. "
                                                   "Es gilt das Sommerzeit-Kästchen des Ortes."));
}

// One setting, two places to change it: the tray item at once, the dialog's
// boxes with the place on Save. An open dialog shows what the tray item did.
TEST_F(DaylightSavingForm, TheTrayItemAndTheDialogsBoxesAgree) {
    writeSettings(QByteArray(kBerlin) + "AutoDaylightSaving=true\n");
    auto form = start(at(2027, 7, 1, 12, 0));
    form->windows().locationCommand();
    TForm2* dialog = form->windows().locationDialog();
    ASSERT_NE(dialog, nullptr);
    QCheckBox* custom = box(dialog, "AutoDSTCheckBox");
    QCheckBox* builtIn = box(dialog, "BAutoDSTCheckBox");
    ASSERT_TRUE(custom && builtIn);
    EXPECT_EQ(custom->text(), "DST from system clock:");
    EXPECT_TRUE(custom->isChecked());
    EXPECT_TRUE(builtIn->isChecked());
    // Berlin's zone is the computer's: its DST box has nothing to say. The
    // Built-in tab's Auroville keeps its box.
    EXPECT_FALSE(box(dialog, "DSTCheckBox")->isEnabled());
    EXPECT_TRUE(box(dialog, "JvCheckBox1")->isEnabled());
    EXPECT_EQ(custom->toolTip(), "Daylight saving follows this computer's time zone, Europe/Berlin.");
    EXPECT_TRUE(builtIn->toolTip().startsWith("Not in use for this location: its time zone (UTC+05:30)"));

    // The tray item, while the dialog is open.
    item(*form)->trigger();
    EXPECT_FALSE(custom->isChecked());
    EXPECT_FALSE(builtIn->isChecked());
    EXPECT_TRUE(box(dialog, "DSTCheckBox")->isEnabled());

    // The dialog's box: both tabs show it, the tray waits for Save.
    custom->click();
    EXPECT_TRUE(builtIn->isChecked());
    EXPECT_FALSE(item(*form)->isChecked());
    EXPECT_EQ(stored("AutoDaylightSaving"), "0");
    dialog->findChild<QPushButton*>("JvTransparentButton1")->click();
    EXPECT_TRUE(item(*form)->isChecked());
    EXPECT_EQ(stored("AutoDaylightSaving"), "1");
    EXPECT_EQ(form->menu().SUNSET->text(), "SUNSET  21:25:20 (Jul 1)");

    // Cancel leaves it as it was.
    form->windows().locationCommand();
    dialog = form->windows().locationDialog();
    box(dialog, "BAutoDSTCheckBox")->click();
    EXPECT_FALSE(box(dialog, "AutoDSTCheckBox")->isChecked());
    dialog->findChild<QPushButton*>("JvTransparentButton2")->click();
    EXPECT_TRUE(item(*form)->isChecked());
    EXPECT_EQ(stored("AutoDaylightSaving"), "1");

    // Another zone typed in: the box counts again, and the tool tip says why.
    form->windows().locationCommand();
    dialog = form->windows().locationDialog();
    EXPECT_FALSE(box(dialog, "DSTCheckBox")->isEnabled());
    dialog->findChild<QDoubleSpinBox*>("JvValidateEdit5")->setValue(5.5);
    EXPECT_TRUE(box(dialog, "DSTCheckBox")->isEnabled());
    EXPECT_TRUE(box(dialog, "AutoDSTCheckBox")->toolTip().contains("(UTC+05:30) is not this computer's"));
    dialog->findChild<QPushButton*>("JvTransparentButton2")->click();
}

// The dialog's note on the computer's zone is for the program's today, not
// the machine's: in 2016 Pyongyang kept UTC+08:30, since 2018 UTC+09:00.
TEST_F(DaylightSavingForm, TheDialogsNoteIsForTheProgramsToday) {
    systemZone = QTimeZone("Asia/Pyongyang");
    writeSettings(
        "SelectCustom=1\nLatMin=39\nLonMin=125\nTmz=8.5\nLocationName=Pyongyang\nCountryName=Korea\n"
        "AutoDaylightSaving=true\n");
    auto form = start(at(2016, 6, 1, 12, 0));
    form->windows().locationCommand();
    TForm2* dialog = form->windows().locationDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(box(dialog, "AutoDSTCheckBox")->toolTip(),
              "Daylight saving follows this computer's time zone, Asia/Pyongyang.");
    EXPECT_FALSE(box(dialog, "DSTCheckBox")->isEnabled());
}

// The calendar of the change week, and its year as a calendar file.
TEST_F(DaylightSavingForm, TheCalendarShowsSummerTimeFromTheChangeOnAndExportsTheYear) {
    writeSettings(QByteArray(kBerlin) + "AutoDaylightSaving=true\n");
    auto form = start(at(2027, 3, 27, 12, 0));
    form->windows().calendarCommand();
    TForm1* calendar = form->windows().calendar();
    ASSERT_NE(calendar, nullptr);
    // March 2027 begins on a Monday, shown in the second row: the 27th and
    // 28th are cells 33 and 34.
    const auto times = [&](int cell) {
        return calendar->findChild<PictureLinesLabel*>(QStringLiteral("TimesLabel%1").arg(cell))->text();
    };
    EXPECT_EQ(times(33), "05:58:52\n18:25:54");
    EXPECT_EQ(times(34), "06:56:31\n19:27:39");

    QTemporaryDir dir;
    QString asked;
    QString answer = dir.filePath(QStringLiteral("Berlin.ics"));
    calendar->askSaveFileName = [&](QWidget*, const QString& title, const QString& suggested, const QString& filter) {
        asked = title + QLatin1Char('|') + suggested + QLatin1Char('|') + filter;
        return answer;
    };
    // Its options offer the year shown, and the tray's reminder.
    calendar->askIcsOptions = [](IcsOptionsDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("AlarmMinutes"))->value(), 30);
        return true;
    };
    // The command bar's button and the grid's popup item.
    QToolButton* button = calendar->findChild<QToolButton*>(QStringLiteral("IcsButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8("CALENDAR APP\u2026"));
    button->click();
    EXPECT_EQ(asked, "Export to Calendar App|" + documentsFolder() + "/Kirevan-Berlin-2027.ics|Calendar files (*.ics)");
    ASSERT_EQ(boxes.plains.size(), 1);
    EXPECT_EQ(boxes.plains.last(), "730 ceremonies of 2027 were saved to " + answer +
                                       ". Open this file with your calendar app to add them.");
    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ics = file.readAll();
    EXPECT_TRUE(ics.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(ics.contains("DTSTART:20270328T045631Z\r\n")) << "06:56:31 in summer time";
    EXPECT_TRUE(ics.contains("TRIGGER:-PT30M\r\n"));

    // Cancelled: nothing written, nothing said.
    answer.clear();
    QAction* popupItem = calendar->findChild<QAction*>(QStringLiteral("EXPORTICS1"));
    ASSERT_NE(popupItem, nullptr);
    EXPECT_EQ(popupItem->text(), QString::fromUtf8("EXPORT TO CALENDAR APP\u2026"));
    popupItem->trigger();
    EXPECT_EQ(boxes.plains.size(), 1);
    EXPECT_TRUE(boxes.errors.isEmpty());

    // A folder that is not there: the error, and the reason.
    answer = dir.filePath(QStringLiteral("missing/Berlin.ics"));
    popupItem->trigger();
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors.last().startsWith("The calendar file " + answer + " could not be saved: "));
    EXPECT_FALSE(QFile::exists(answer));

    // Ten days from today, sunrises only, without an alarm.
    answer = dir.filePath(QStringLiteral("days.ics"));
    calendar->askIcsOptions = [](IcsOptionsDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("PeriodDays"))->setChecked(true);
        dialog.findChild<QSpinBox*>(QStringLiteral("DayCount"))->setValue(10);
        dialog.findChild<QSpinBox*>(QStringLiteral("AlarmMinutes"))->setValue(0);
        dialog.findChild<QComboBox*>(QStringLiteral("Ceremonies"))->setCurrentIndex(1);
        return true;
    };
    button->click();
    EXPECT_TRUE(asked.contains("/Kirevan-Berlin-2027-03-27_2027-04-05.ics|")) << asked.toStdString();
    ASSERT_EQ(boxes.plains.size(), 2);
    EXPECT_TRUE(boxes.plains.last().startsWith("10 ceremonies of 2027-03-27_2027-04-05 were saved"));
    QFile days(answer);
    ASSERT_TRUE(days.open(QIODevice::ReadOnly));
    const QByteArray tenDays = days.readAll();
    EXPECT_EQ(tenDays.count("X-KIREVAN-CEREMONY:SUNRISE\r\n"), 10);
    EXPECT_FALSE(tenDays.contains("SUNSET"));
    EXPECT_FALSE(tenDays.contains("VALARM"));
    EXPECT_TRUE(tenDays.contains("DTSTART:20270328T045631Z\r\n"));

    // Options cancelled: no file asked for.
    asked.clear();
    calendar->askIcsOptions = [](IcsOptionsDialog&) { return false; };
    button->click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(boxes.plains.size(), 2);

    // At the window's smallest the five commands still stand side by side.
    calendar->resize(calendar->minimumSize());
    QApplication::processEvents();
    QWidget* bar = calendar->findChild<QWidget*>(QStringLiteral("JvPanel4"));
    int right = 0;
    for (const char* name : {"JvTransparentButton5", "JvTransparentButton7", "JvTransparentButton6",
                             "JvTransparentButton8", "IcsButton"}) {
        const QToolButton* b = bar->findChild<QToolButton*>(QLatin1String(name));
        EXPECT_GE(b->x(), right) << name;
        EXPECT_GE(b->width(), b->sizeHint().width()) << name << ": its text is not cut";
        right = b->geometry().right();
    }
    EXPECT_LE(right, bar->width());
    if (const QString shots = qEnvironmentVariable("KIREVAN_SCREENSHOT_DIR"); !shots.isEmpty())
        calendar->grab().save(shots + QStringLiteral("/calendar-smallest.png"));
    calendar->close();
}
