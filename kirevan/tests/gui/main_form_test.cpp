// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_form.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/fakes.h"
#include "support/user_settings.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(settingsFile()); }

    std::unique_ptr<TMainForm> makeForm(const QString& folder = QStringLiteral(KIREVAN_BIN_DIR)) {
        return std::make_unique<TMainForm>(Services{&clock, &player, &tray, &boxes}, folder);
    }

    ManualClock clock{EncodeDateTime({2010, 9, 6, 10, 0, 0, 0})};
    FakeWavePlayer player;
    FakeTrayIcon tray;
    FakeMessageBoxes boxes;
};

// The menu as a readable outline: depth, name, caption, tick.
void outline(QMenu* menu, int depth, QStringList& out) {
    for (QAction* a : menu->actions()) {
        QString line = QString(depth * 2, QLatin1Char(' ')) + a->objectName();
        if (a->isSeparator()) line += QStringLiteral(" ---");
        else if (a->objectName() != QLatin1String("MYCITY") && a->objectName() != QLatin1String("SUNRISE") &&
                 a->objectName() != QLatin1String("SUNSET") && a->objectName() != QLatin1String("NEXTKIREVAN"))
            line += QStringLiteral(" \"") + a->text() + QLatin1Char('"');
        if (a->isCheckable()) line += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        if (!a->isEnabled()) line += QStringLiteral(" disabled");
        out << line;
        if (a->menu()) outline(a->menu(), depth + 1, out);
    }
}

}  // namespace

TEST_F(MainFormTest, MenuTreeAfterLoadingAnEmptyStore) {
    auto form = makeForm();
    form->FormCreate();
    QStringList lines;
    outline(form->trayMenu(), 0, lines);
    const QStringList expected = {
        "MYCITY",
        "SUNRISE",
        "SUNSET",
        "N2 ---",
        "MyKirevanCalendar1 \"My Kirevan Calendar\"",
        "ChangeMyLocation1 \"Change Location\"",
        "NEXTKIREVAN",
        "N1 ---",
        "TellAFriend1 \"Tell-A-Friend\"",
        "Settings1 \"Settings\"",
        "  ChangeMyLocation2 \"Change My Location\"",
        "  CalendarSettings1 \"Calendar Settings\"",
        "    ShowTithis \"Show Tithis\" [x]",
        "    ShowSpecialDates \"Show Special Dates\" [ ]",
        "  ReminderSettings1 \"Reminder Settings\"",
        "    KirevanReminderYes1 \"Show Kirevan Reminder\" [x]",
        "    ReminderTime30minutes1 \"Reminder Time\"",
        "      N1minute1 \"1 minute\" [ ]",
        "      N5minutes1 \"5 minutes\" [ ]",
        "      N8minutes1 \"8 minutes\" [ ]",
        "      N15minutes1 \"15 minutes\" [ ]",
        "      N30minutes1 \"30 minutes\" [x]",
        "      N1hour1 \"1 hour\" [ ]",
        "    ReminderTypePopupSound1 \"Reminder Type\"",
        "      PopupSound1 \"Popup && Sound\" [x]",
        "      PopupOnly1 \"Popup Only\" [ ]",
        "      SoundOnly1 \"Sound Only\" [ ]",
        "    ExactTimePopupwindowYes1 \"Exact Time Popup Window\" [x]",
        "    CountdownTimer1 \"Countdown Timer\" [x]",
        "    CountdownBeeper \"Countdown Beeper\" [x]",
        "    CountdownSound1 \"Countdown Sound\"",
        "      Beep1 \"Beep\" [x]",
        "      Chimes1 \"Chimes\" [ ]",
        "  KirevanModeTraining1 \"Kirevan Mode\"",
        "    Normal1 \"Normal\" [ ]",
        "    Training1 \"Training\" [x]",
        "    Office1 \"Office\" [ ]",
        "  imeAccuracy1 \"Time Accuracy\"",
        "    HHMMSS1 \"HH:MM:SS\" [ ]",
        "    HHMM1 \"HH:MM\" [x]",
        "  imeFormat1 \"Time Format\"",
        "    N24HOUR \"24 HOUR\" [x]",
        "    N12HOUR \"12 HOUR\" [ ]",
        "  l1 \"Language\"",
        "    English1 \"English\" [x]",
        "    Deutsch1 \"Deutsch\" [ ]",
        "  RunatWindowsStartup1 \"Run at Windows Startup\" [x]",
        "  CheckUpdates1 \"Check for Updates\" [x]",
        "Help1 \"Help\"",
        "  LearnKirevan1 \"Learn Kirevan\"",
        "  ListenToMantras1 \"Learn The Mantras\"",
        "  GetKirevanSupplies1 \"Get Kirevan Supplies\"",
        "  KirevanBooks1 \"Kirevan Books\"",
        "  ProgramUserGuide1 \"Program User Guide\"",
        "  Suggestions1 \"Suggestions\"",
        "  HomePage1 \"Home Page\"",
        "  iKirevanfoiPhone1 \"iKirevan for iPhone\"",
        "  About1 \"About\"",
        "Exit1 \"Exit\"",
    };
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(form->trayMenu()->defaultAction(), form->action(QStringLiteral("MyKirevanCalendar1")));
    EXPECT_FALSE(form->action(QStringLiteral("SUNRISE"))->icon().isNull());
    EXPECT_FALSE(form->action(QStringLiteral("MYCITY"))->icon().isNull()) << "the flag of India";
}

TEST_F(MainFormTest, CaptionsAndHintAfterStartAndOnEveryMenuOpening) {
    QFile f(settingsFile());
    QDir().mkpath(QFileInfo(f).absolutePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nTimeAccuracy=0\nBLatMin=27\nBLatSec=40\nBLatArc=0\nBLonMin=85\nBLonSec=26\n"
            "BLonArc=0\nBTmz=5.75\nBLocationName=Bhaktapur\nBCountryName=Nepal\n");
    f.close();
    auto form = makeForm();
    form->FormCreate();
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(form->action(QStringLiteral("MYCITY"))->text(), " MY CITY  >Bhaktapur");
    EXPECT_TRUE(form->action(QStringLiteral("SUNSET"))->text().startsWith(QLatin1String("SUNSET  18:15:")));
    EXPECT_TRUE(tray.toolTip().startsWith(QLatin1String("Next Kirevan is at:18:15:")));
    EXPECT_FALSE(form->state().NextIsSunrise);

    clock.set(EncodeDateTime({2010, 9, 6, 18, 30, 0, 0}));
    emit form->trayMenu()->aboutToShow();
    EXPECT_TRUE(form->state().NextIsSunrise);
    EXPECT_TRUE(form->action(QStringLiteral("SUNSET"))->text().endsWith(QLatin1String("(Sep 7)")));
    EXPECT_TRUE(tray.toolTip().startsWith(QLatin1String("Next Kirevan is at:05:48:")));
}

TEST_F(MainFormTest, TimeItemsPlayTheirMantras) {
    auto form = makeForm();
    form->FormCreate();
    form->action(QStringLiteral("SUNRISE"))->trigger();
    form->action(QStringLiteral("SUNSET"))->trigger();
    EXPECT_EQ(player.played, QStringList({"sunrisemantra.wav", "sunsetmantra.wav"}));
}

TEST_F(MainFormTest, AMenuClickDoesNotTickAnItemByItself) {
    auto form = makeForm();
    form->FormCreate();
    form->action(QStringLiteral("N5minutes1"))->trigger();
    form->action(QStringLiteral("HHMMSS1"))->trigger();
    EXPECT_EQ(form->action(QStringLiteral("N5minutes1"))->isChecked(),
              form->settings().ticks.ticked(Item::N5minutes1));
    EXPECT_EQ(form->action(QStringLiteral("N30minutes1"))->isChecked(),
              form->settings().ticks.ticked(Item::N30minutes1));
    EXPECT_EQ(form->action(QStringLiteral("HHMMSS1"))->isChecked(),
              form->settings().ticks.ticked(Item::HHMMSS1));
}

TEST_F(MainFormTest, MissingLibraryIsReportedAndTheProgramRunsOn) {
    QTemporaryDir empty;
    auto form = makeForm(empty.path());
    EXPECT_EQ(boxes.plains, QStringList({"Unable to load libalmacore.so!\n"}));
    EXPECT_FALSE(form->library().isLoaded());
    form->FormCreate();
    EXPECT_TRUE(form->state().found());
}

TEST_F(MainFormTest, ExitAsksFirstAndNoKeepsRunning) {
    auto form = makeForm();
    form->FormCreate();
    int quits = 0;
    QObject::connect(form.get(), &TMainForm::quitRequested, [&] { ++quits; });
    boxes.answer = false;
    form->action(QStringLiteral("Exit1"))->trigger();
    EXPECT_EQ(boxes.confirmations, QStringList({"Close Kirvan for Windows?"}));
    EXPECT_EQ(quits, 0);
    boxes.answer = true;
    form->action(QStringLiteral("Exit1"))->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(form->library().isLoaded());
}

TEST_F(MainFormTest, WithoutANotificationAreaTheUserIsToldAndTheIconComesLater) {
    tray.available = false;
    auto form = makeForm();
    form->FormCreate();
    auto* wait = form->findChild<QTimer*>(QStringLiteral("TrayWait"));
    ASSERT_NE(wait, nullptr);
    for (int i = 0; i < 5; ++i) QMetaObject::invokeMethod(wait, "timeout");
    EXPECT_FALSE(boxes.notice.isEmpty());
    tray.available = true;
    QMetaObject::invokeMethod(wait, "timeout");
    EXPECT_TRUE(boxes.notice.isEmpty());
    EXPECT_FALSE(wait->isActive());
}
