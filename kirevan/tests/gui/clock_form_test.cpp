// SPDX-License-Identifier: GPL-3.0-or-later
// The main form's clock, alerts, countdown window, beeper and option
// commands, played through simulated time with fake platform services.

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QToolButton>

#include "core/settings/settings_store.h"
#include "support/form_harness.h"
#include "ui/alerts/alert_window.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/colours.h"
#include "ui/alerts/countdown_window.h"
#include "ui/main_form.h"
#include "ui/media/about_window.h"
#include "ui/media/mantras_window.h"
#include "ui/location/location_dialog.h"
#include "ui/windows.h"

#include <QLabel>

#include <QMediaPlayer>

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Bhaktapur, where the sun sets at 18:15:03 on 2010-09-06.
DateTime at(int h, int mi, int s = 0) { return EncodeDateTime({2010, 9, 6, h, mi, s, 0}); }

// Each test writes a settings file, starts the form at a chosen moment with start(), then moves
// the harness's simulated clock and reads what the fakes (player, tray, boxes, web, autostart)
// recorded. Nothing waits in real time, so every expected text follows from the distance between
// the simulated time and 18:15:03.
class ClockFormTest : public ::testing::Test, protected FormHarness {
protected:
    // FirstRun=0 keeps the welcome balloon and the location dialog out of the ordinary tests. A
    // test that needs other settings calls writeSettings again before start().
    void SetUp() override { writeSettings("FirstRun=0\nTrainingMode=0\nTimeAccuracy=0\n"); }

    // Bhaktapur in normal mode with seconds, plus `extra` lines.
    void writeSettings(const char* extra) {
        // This method hides the base class's writeSettings, so the qualified name is what reaches
        // it. BTmz is in hours: 5.75 is UTC+05:45, and the expected sunset time depends on it
        // together with the coordinates.
        FormHarness::writeSettings(QByteArray("BLatMin=27\nBLatSec=40\nBLatArc=0\nBLonMin=85\nBLonSec=26\n"
                                              "BLonArc=0\nBTmz=5.75\nBLocationName=Bhaktapur\nBCountryName=Nepal\n") +
                                   extra);
    }
};

}  // namespace

// Follows one sunset from 30 min 3 s before it to one second after it. The steps share one form
// and one set of counters, so the totals near the end cover the whole run, and the order of the
// steps matters.
TEST_F(ClockFormTest, ReminderCountdownBeeperAndAnnouncementOfOneSunset) {
    auto form = start(at(17, 45, 0));
    AlertWindow* alert = form->alerts().reminderWindow();
    CountdownWindow* countdown = form->alerts().countdownWindow();

    // At the start 30:03 remain, just outside the 30-minute interval. The reminder falls due at
    // 17:45:03, which this step passes.
    time.advanceTo(at(17, 45, 10));
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->headerText(), "Kirevan Reminder");
    EXPECT_EQ(alert->messageText(), "Kirevan is going to start in 30 minutes");
    EXPECT_EQ(player.played, QStringList{"kirevan.wav"});
    EXPECT_TRUE(countdown->isVisible());
    // 18:15:03 less 17:45:10 leaves 29:53.
    EXPECT_EQ(countdown->messageText(), "29:53");
    EXPECT_EQ(countdown->colourTo(), windowsColour(kCountdownLightGreen));
    EXPECT_TRUE(form->alerts().beeperTimer()->isActive());

    // The alert closes itself after 30 s and stops the sound with it.
    const int stops = player.stops;
    // The reminder opened by 17:45:10 at the latest, so its 30 seconds are over by 17:45:40,
    // whichever tick opened it.
    time.advanceTo(at(17, 45, 45));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_GT(player.stops, stops);

    struct Step {
        DateTime at;
        const char* shown;
        unsigned colour;
    };
    // The times must rise, since the clock is only moved forward. Each stands well inside a
    // colour's stretch, not on its edge: at 17:59:10, for example, 15:53 remain and the window is
    // yellow.
    for (const Step& s :
         {Step{at(17, 59, 10), "15:53", kCountdownLightYellow}, Step{at(18, 6, 10), "08:53", kCountdownLightOrange},
          Step{at(18, 13, 10), "01:53", kCountdownRed}}) {
        time.advanceTo(s.at);
        EXPECT_EQ(countdown->messageText(), s.shown);
        EXPECT_EQ(countdown->colourTo(), windowsColour(s.colour)) << s.shown;
        EXPECT_TRUE(countdown->isVisible());
    }
    EXPECT_TRUE(countdown->headerText().startsWith("Current time:18:13:10\nKirevan Time:18:15:03\n"));

    // One second past the sunset, so that the tick that announces it has run.
    time.advanceTo(at(18, 15, 4));
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->messageText(), "Kirevan is going to start now!");
    EXPECT_EQ(player.played.last(), "sunsetmantra.wav");
    EXPECT_EQ(player.played.count("kirevan.wav"), 1) << "one reminder";
    EXPECT_EQ(player.played.count("sunsetmantra.wav"), 1) << "one announcement";
    // The beeps add up to 36 over the eight queues counted below. The check is on the total, not
    // on the size of each queue.
    EXPECT_EQ(player.played.count("beep.wav"), 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1);
    EXPECT_EQ(player.queues, 8) << "one queue a minute, the program running meanwhile";
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_FALSE(form->alerts().countdownTimer()->isActive());
    EXPECT_FALSE(form->alerts().beeperTimer()->isActive());
    EXPECT_EQ(form->clockTimer()->interval(), 30000);

    // Closing the alert while the mantra plays stops the mantra.
    const int before = player.stops;
    // The button is found by its object name. If that name changes, findChild returns null and
    // this line crashes instead of failing an expectation.
    alert->findChild<QToolButton*>("CloseButton")->click();
    EXPECT_FALSE(alert->isVisible());
    // Exactly one stop: closing the window must not stop the player twice.
    EXPECT_EQ(player.stops, before + 1);
}

// The alerts stay on top, so they must cover neither each other nor the
// mantras window (its title bar's buttons, the notice in its middle),
// whichever came first; and they keep to the half of the screen away from
// the notification area, where the balloons come.
TEST_F(ClockFormTest, TheAlertsCoverNeitherEachOtherNorTheMantrasWindow) {
    // With this flag false the mantras command offers a download page and opens no window, so it
    // has to be true for this test.
    flash = true;
    tray.where = QRect(1180, 4, 24, 24);  // a panel at the top right
    auto form = start(at(17, 45, 0));
    AlertWindow* alert = form->alerts().reminderWindow();
    CountdownWindow* countdown = form->alerts().countdownWindow();
    // Compares each pair of visible windows once and names the pairs that overlap, so a failure
    // tells which two collided. It uses the frame geometry, because a covered title bar counts as
    // well.
    const auto overlaps = [&] {
        QList<QWidget*> shown;
        // The mantras window is asked for afresh at every call: it is closed and reopened during
        // the test, and the pointer may be null in between.
        for (QWidget* w : QList<QWidget*>{alert, countdown, form->windows().mantras()})
            if (w && w->isVisible()) shown << w;
        QStringList found;
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->frameGeometry().intersects(shown[j]->frameGeometry()))
                    found << shown[i]->objectName() + QStringLiteral(" covers ") + shown[j]->objectName();
        return found;
    };

    form->windows().mantrasCommand(false);
    ASSERT_TRUE(form->windows().mantras()->isVisible());
    time.advanceTo(at(17, 45, 10));
    ASSERT_TRUE(alert->isVisible());
    ASSERT_TRUE(countdown->isVisible());
    EXPECT_EQ(overlaps(), QStringList());
    // Screen y grows downwards. With the tray icon at the top, a top edge beyond 512 puts the
    // alerts in the lower part of the screen.
    for (AlertWindow* w : QList<AlertWindow*>{alert, countdown})
        EXPECT_GT(w->geometry().top(), 512) << w->objectName().toStdString();

    // The user drags the reminder over the middle, closes the mantras window
    // and opens it again: the reminder makes room.
    form->windows().mantras()->close();
    // Objects given to deleteLater are normally destroyed when control returns to the event loop,
    // which a test body does not do by itself. Sending those events here finishes the old window
    // before the next one is asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Simulated time stands still from here on, so the reminder is still open. Had it closed
    // itself, overlaps() would leave it out and the last check would prove nothing.
    alert->move(300, 250);
    form->windows().mantrasCommand(false);
    EXPECT_EQ(overlaps(), QStringList());
}

TEST_F(ClockFormTest, WelcomeOneTickAfterTheFirstStartAndTheStartupEntry) {
    // Without the FirstRun=0 line from SetUp the form takes this for its first start.
    writeSettings("");
    auto form = start(at(10, 0));
    EXPECT_EQ(autostart.calls, std::vector<bool>{true});
    // The year's computation at start-up is quick: nobody is asked to wait.
    EXPECT_TRUE(tray.balloons.empty());
    time.advance(1000);
    // An assertion, not an expectation, because the next lines index into the list.
    ASSERT_EQ(tray.balloons.size(), 1u);
    EXPECT_EQ(tray.balloons[0].title, "Welcome to Kirevan for Linux!");
    EXPECT_EQ(tray.balloons[0].msecs, 50000);
    ASSERT_NE(form->windows().locationDialog(), nullptr) << "the location dialog opens with the welcome";
    EXPECT_TRUE(form->windows().locationDialog()->isVisible());
    EXPECT_TRUE(form->windows().LocationDialogOpen);
    // A further minute of ticks must not bring a second welcome.
    time.advance(60000);
    EXPECT_EQ(tray.balloons.size(), 1u);

    // The settings are deliberately not rewritten: the second start has to learn from the file
    // that the first one has happened.
    auto again = start(at(10, 5));
    EXPECT_EQ(autostart.calls.size(), 1u) << "only the first start writes the entry";
}

TEST_F(ClockFormTest, CountdownMenuAndClosing) {
    auto form = start(at(17, 55, 0));
    CountdownWindow* countdown = form->alerts().countdownWindow();
    time.advanceTo(at(18, 7, 58));  // 7:05 left
    ASSERT_TRUE(countdown->isVisible());
    // Switching the format closes the window and shows it again, so the test must tell this from a
    // close by the user, which ends the countdown.
    countdown->ShowNoSeconds()->trigger();
    EXPECT_TRUE(countdown->ShowNoSeconds()->isChecked());
    EXPECT_FALSE(countdown->ShowSeconds()->isChecked());
    // A tenth of a second is enough for the window to come back, and the remaining time still
    // reads as seven minutes.
    time.advance(100);
    EXPECT_EQ(countdown->width(), 320);
    EXPECT_EQ(countdown->messageText(), "07m");
    EXPECT_TRUE(countdown->isVisible()) << "re-shown, not stopped";
    EXPECT_TRUE(form->alerts().countdownTimer()->isActive());
    // Read through a fresh store with true as the default, so a value that was never written fails
    // the test too.
    EXPECT_FALSE(SettingsStore(settingsFile()).readBool("ShowSeconds", true));

    // Closed by hand: the countdown stops for this ceremony, the beeper goes on.
    countdown->findChild<QToolButton*>("CloseButton")->click();
    EXPECT_FALSE(form->alerts().countdownTimer()->isActive());
    time.advance(2000);
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_TRUE(form->alerts().beeperTimer()->isActive());
}

// The start is 25:03 before sunset, inside the 30-minute interval. Five minutes puts that moment
// outside the interval and clears the shown mark; one hour puts it inside again, so the reminder
// sounds a second time.
TEST_F(ClockFormTest, AShorterIntervalClosesTheCountdownAndAnotherLetsTheReminderComeAgain) {
    auto form = start(at(17, 50, 0));
    time.advance(2000);
    ASSERT_TRUE(form->alerts().countdownWindow()->isVisible());
    ASSERT_TRUE(form->alerts().reminderShown());
    form->optionAction(Item::N5minutes1)->trigger();
    EXPECT_FALSE(form->alerts().reminderShown());
    time.advance(100);
    EXPECT_FALSE(form->alerts().countdownWindow()->isVisible());

    form->optionAction(Item::N1hour1)->trigger();
    time.advance(30000);
    EXPECT_EQ(player.played.count("kirevan.wav"), 2);
    EXPECT_TRUE(form->alerts().countdownWindow()->isVisible());
}

// Changes options through their menu actions, records every tick, and compares them with those of
// a second form that starts from the same settings file.
TEST_F(ClockFormTest, OptionItemsTickAsTheirCommandsSayAndSurviveARestart) {
    auto form = start(at(10, 0));
    form->optionAction(Item::KirevanReminderYes1)->trigger();
    EXPECT_FALSE(form->optionAction(Item::KirevanReminderYes1)->isChecked());
    EXPECT_FALSE(form->optionAction(Item::CountdownTimer1)->isEnabled());

    form->optionAction(Item::Office1)->trigger();
    EXPECT_TRUE(form->optionAction(Item::Office1)->isChecked());
    EXPECT_FALSE(form->iconAnimates());
    form->optionAction(Item::N15minutes1)->trigger();
    form->optionAction(Item::Chimes1)->trigger();
    form->optionAction(Item::HHMM1)->trigger();
    form->optionAction(Item::RunatWindowsStartup1)->trigger();
    // SetUp marks the first start as done, so starting the form wrote no entry and this single
    // call comes from the menu item.
    EXPECT_EQ(autostart.calls, std::vector<bool>{false});
    form->menu().language("Deutsch")->trigger();
    EXPECT_TRUE(form->menu().language("Deutsch")->isChecked());

    std::map<Item, bool> ticks;
    // Walks the whole enumeration by number, so an item added to it is compared without a change
    // here.
    for (int i = 0; i < kItemCount; ++i)
        ticks[static_cast<Item>(i)] = form->optionAction(static_cast<Item>(i))->isChecked();
    // The first form is destroyed before the second starts, so the two never run side by side.
    form.reset();

    auto restarted = start(at(10, 5));
    for (const auto& [item, ticked] : ticks)
        EXPECT_EQ(restarted->optionAction(item)->isChecked(), ticked) << itemName(item);
    EXPECT_TRUE(restarted->menu().language("Deutsch")->isChecked());
    EXPECT_EQ(restarted->appState().settings().main.ReminderInterval, 15);
    EXPECT_FALSE(restarted->iconAnimates());
    EXPECT_FALSE(restarted->optionAction(Item::CountdownTimer1)->isEnabled());

    // Office1 was ticked, so triggering it again unticks it and the form falls back to normal
    // mode.
    restarted->optionAction(Item::Office1)->trigger();
    EXPECT_TRUE(restarted->optionAction(Item::Normal1)->isChecked());
    EXPECT_TRUE(restarted->iconAnimates());
}

TEST_F(ClockFormTest, OfficeModeBalloonsInsteadOfWindows) {
    // The interval is stored twice, as a number and as the ticks of the menu items, and the lines
    // here keep the two in agreement.
    writeSettings("FirstRun=0\nTimeAccuracy=0\nOfficeMode=1\nN5minutes=1\nN30minutes=0\nReminderInterval=5\n");
    // 5:03 remain, so the five-minute reminder falls due at 18:10:03.
    auto form = start(at(18, 10, 0));
    time.advanceTo(at(18, 15, 4));
    // Only the first and the last balloon are checked; others may come between them.
    ASSERT_GE(tray.balloons.size(), 2u);
    EXPECT_EQ(tray.balloons.front().text, "Exact sunset will be in 5 minutes");
    EXPECT_EQ(tray.balloons.back().text, "Exact sunset is starting now");
    EXPECT_EQ(tray.balloons.back().msecs, 5000);
    EXPECT_FALSE(form->alerts().reminderWindow()->isVisible());
    EXPECT_FALSE(form->alerts().countdownWindow()->isVisible());
    EXPECT_TRUE(player.played.isEmpty());
}

TEST_F(ClockFormTest, TrayClickExitAndHelpPages) {
    auto form = start(at(18, 14, 50));
    time.advanceTo(at(18, 15, 4));
    ASSERT_TRUE(form->alerts().reminderWindow()->isVisible());
    const int stops = player.stops;
    // Stands for the user's click on the tray icon, which silences the announcement.
    emit tray.clicked();
    EXPECT_EQ(player.stops, stops + 1);

    // The exit question is answered with no, so the form lives on and its menu can be used below.
    boxes.answer = false;
    form->menu().Exit1->trigger();
    EXPECT_FALSE(form->alerts().reminderWindow()->isVisible()) << "closed before the question";

    form->menu().KirevanBooks1->trigger();
    form->menu().TellAFriend1->trigger();
    ASSERT_EQ(web.opened.size(), 2);
    EXPECT_TRUE(web.opened[0].endsWith("/kirevan-c-48.html"));
    EXPECT_TRUE(web.opened[1].endsWith("/kirevan/share/"));
}

TEST_F(ClockFormTest, MantrasAboutAndTheirFlags) {
    auto form = start(at(10, 0));
    // Changed after the start, and again further down on the same form: the menu command looks at
    // the flag each time it runs.
    flash = false;
    // A yes to the offer is what opens the download page.
    boxes.answer = true;
    form->menu().ListenToMantras1->trigger();
    EXPECT_EQ(boxes.confirmations.last(), form->appState().strings().text(Text::NoMoviePlayer));
    ASSERT_FALSE(web.opened.isEmpty());
    EXPECT_TRUE(web.opened.last().endsWith("/shockwave/download/download.cgi?P1_Prod_Version=ShockwaveFlash"));
    EXPECT_EQ(form->windows().mantras(), nullptr);

    flash = true;
    form->menu().ListenToMantras1->trigger();
    TForm3* first = form->windows().mantras();
    ASSERT_NE(first, nullptr);
    form->menu().LearnKirevan1->trigger();
    EXPECT_EQ(form->windows().mantras(), first) << "one window at most";
    EXPECT_TRUE(first->notice()->isVisible()) << "only the stand-in is installed: the window says so";
    EXPECT_TRUE(first->player()->source().isEmpty()) << "and plays no stand-in as if it were the tutorial";
    EXPECT_FALSE(form->windows().MantraStartedByClock) << "asked for by the user, it stays";
    first->close();

    // Counted from here, so that only the sounds of the two About commands matter.
    const int intros = player.played.count("kireintro.wav");
    form->menu().About1->trigger();
    form->menu().About1->trigger();
    EXPECT_EQ(player.played.count("kireintro.wav"), intros + 1) << "the second About only brings it forward";
    ASSERT_NE(form->windows().about(), nullptr);
    EXPECT_EQ(form->windows().about()->windowTitle(), "About Kirevan");
    form->windows().about()->close();
    // Checked straight after close(), so the flag has to be cleared by the closing itself, not by
    // a later deletion.
    EXPECT_FALSE(form->windows().AboutOpen);
}
