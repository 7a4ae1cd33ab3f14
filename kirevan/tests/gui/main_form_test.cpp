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

#include "core/text/language_list.h"
#include "core/text/string_tables.h"
#include "support/form_harness.h"
#include "support/local_http_server.h"
#include "support/wait.h"

#include <QCoreApplication>
#include "ui/alerts/alert_window.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/alerts/countdown_window.h"
#include "ui/tray/bar_menu.h"
#include "ui/tray/kirevan_window.h"
#include "ui/tray/update_notifier.h"
#include "core/update/update_check.h"
#include "ui/calendar/calendar_window.h"
#include "ui/location/location_dialog.h"
#include "ui/media/about_window.h"
#include "ui/media/mantras_window.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QPushButton>

#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QToolButton>

using namespace kirevan;
using namespace kirevan::testing;

namespace {

class MainFormTest : public ::testing::Test, protected FormHarness {
protected:
    // The form is built but not started. A test that needs special settings, a tray that is
    // unavailable or another program folder sets these up before calling this, and can look at the
    // form between construction and start(). The hour, 10:00 on 6 September 2010, lies between
    // sunrise and sunset, so sunset comes next.
    std::unique_ptr<TMainForm> makeForm() { return make(EncodeDateTime({2010, 9, 6, 10, 0, 0, 0})); }
};

// The reminder alert.
AlertWindow& reminder(const TMainForm& form) { return *form.alerts().reminderWindow(); }

// The menu as a readable outline: depth, name, caption, tick.
void outline(QMenu* menu, int depth, QStringList& out) {
    // Walks the menu depth first, so each submenu's lines follow directly under the item that
    // opens it.
    for (QAction* a : menu->actions()) {
        // Two spaces for each level: an item of a submenu of Settings has depth 2 and so starts
        // with four spaces.
        QString line = QString(depth * 2, QLatin1Char(' ')) + a->objectName();
        // The place and time items are listed by name alone. Their texts are built at run time
        // from the settings and the clock, and would tie the outline to one place and day.
        if (a->isSeparator()) line += QStringLiteral(" ---");
        else if (a->objectName() != QLatin1String("MYCITY") && a->objectName() != QLatin1String("SUNRISE") &&
                 a->objectName() != QLatin1String("SUNSET") && a->objectName() != QLatin1String("NEXTKIREVAN"))
            line += QStringLiteral(" \"") + a->text() + QLatin1Char('"');
        // Items that can't be ticked get no box at all, so the outline tells an unticked option
        // from a plain command.
        if (a->isCheckable()) line += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        if (!a->isEnabled()) line += QStringLiteral(" disabled");
        out << line;
        if (a->menu()) outline(a->menu(), depth + 1, out);
    }
}

// The Language submenu's lines: one per file of Lng/, the default ticked.
QString languageLines() {
    // The four spaces match depth 2 in outline(), as the languages sit in Settings, then Language.
    // If that submenu moves, this indent has to move with it.
    QStringList lines;
    // Read from the program's own folder at run time, so adding a language file doesn't break the
    // expected menu.
    for (const LanguageChoice& l : availableLanguages(QStringLiteral(KIREVAN_BIN_DIR)))
        lines << QStringLiteral("    %1 \"%2\" %3")
                     .arg(l.id + QLatin1Char('1'), l.caption,
                          l.id == defaultLanguage() ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
    // Returned as one string with line breaks inside. It can stand as a single entry of the
    // expected list because both sides are joined with the same line break before they are
    // compared.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Pins the whole tray menu as it stands with no settings written: the order, names, captions and
// default ticks. A new or renamed item has to be entered here as well.
TEST_F(MainFormTest, MenuTreeAfterLoadingAnEmptyStore) {
    auto form = makeForm();
    form->start();
    QStringList lines;
    outline(form->menu().PopupMenu, 0, lines);
    // The captions are the raw action texts, so a literal ampersand appears doubled, as Qt menus
    // require: "Popup && Sound" is shown as "Popup & Sound".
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
        "  AutoDaylightSaving1 \"Daylight Saving from System Clock\" [ ]",
        "  CalendarSettings1 \"Calendar Settings\"",
        "    ShowTithis \"Show Tithis\" [x]",
        "    ShowSpecialDates \"Show Special Dates\" [ ]",
        "  KeepCalendarFile1 \"Keep a Calendar File Up to Date\u2026\"",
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
        languageLines(),
        "  RunatWindowsStartup1 \"Run at Startup\" [x]",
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
    // Compared as two joined strings rather than item by item, so that GoogleTest can print a line
    // by line difference when one entry is off.
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(form->menu().PopupMenu->defaultAction(), form->menu().MyKirevanCalendar1);
    EXPECT_FALSE(form->menu().SUNRISE->icon().isNull());
    EXPECT_FALSE(form->menu().MYCITY->icon().isNull()) << "the flag of India";
}

TEST_F(MainFormTest, CaptionsAndHintAfterStartAndOnEveryMenuOpening) {
    // Has to be stored before makeForm(). The zone is given in hours as a fraction: 5.75 is 5
    // hours 45 minutes.
    writeSettings(
        "TimeAccuracy=0\nBLatMin=27\nBLatSec=40\nBLatArc=0\nBLonMin=85\nBLonSec=26\n"
        "BLonArc=0\nBTmz=5.75\nBLocationName=Bhaktapur\nBCountryName=Nepal\n");
    auto form = makeForm();
    form->start();
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(form->menu().MYCITY->text(), " MY CITY  >Bhaktapur");
    // The prefix ends after the minutes' colon. That shows that seconds are displayed without
    // fixing their value, which hangs on the last digits of the sun computation.
    EXPECT_TRUE(form->menu().SUNSET->text().startsWith(QLatin1String("SUNSET  18:15:")));
    EXPECT_TRUE(tray.toolTip().startsWith(QLatin1String("Next Kirevan is at:18:15:")));
    EXPECT_FALSE(form->appState().ceremony().NextIsSunrise);

    // 18:30 is past the 18:15 sunset, so the next event must turn to the sunrise at 05:48 and the
    // sunset item to the next day's, marked with its date. No timer runs here: the opening of the
    // menu, emitted by hand, has to bring the new times.
    clock.set(EncodeDateTime({2010, 9, 6, 18, 30, 0, 0}));
    emit form->menu().PopupMenu->aboutToShow();
    EXPECT_TRUE(form->appState().ceremony().NextIsSunrise);
    EXPECT_TRUE(form->menu().SUNSET->text().endsWith(QLatin1String("(Sep 7)")));
    EXPECT_TRUE(tray.toolTip().startsWith(QLatin1String("Next Kirevan is at:05:48:")));
}

// After a sleep, or when the computer's clock or zone changed, the wall
// clock moved while no timer fired: one call brings the times and the clock.
TEST_F(MainFormTest, RecomputeNowShowsTheNewTimesAndTicksWithoutWaitingForTheInterval) {
    // Same place as in the test above, so sunset again falls at 18:15.
    writeSettings(
        "FirstRun=0\nTimeAccuracy=0\nBLatMin=27\nBLatSec=40\nBLatArc=0\nBLonMin=85\nBLonSec=26\n"
        "BLonArc=0\nBTmz=5.75\nBLocationName=Bhaktapur\nBCountryName=Nepal\n");
    auto form = makeForm();
    form->start();
    time.advance(1000);  // the first tick; the next comes 30 s later
    // Baseline: at 10:00 sunset is over eight hours off, far outside the 30 minutes of the default
    // reminder.
    ASSERT_FALSE(reminder(*form).isVisible());

    // Moves the wall clock to 25 minutes before sunset, inside the 30 minute reminder time, while
    // the pending timers stay where they are.
    time.setClock(EncodeDateTime({2010, 9, 6, 17, 50, 0, 0}));
    form->recomputeNow();
    // From 17:50:00 to 18:15:03 is 25 * 60 + 3 = 1503 seconds. The menu text below drops the 3
    // seconds and gives 0hrs 25mins.
    EXPECT_EQ(form->appState().ceremony().SecondsToNext, 25 * 60 + 3) << "sunset at 18:15:03";
    EXPECT_EQ(form->menu().NEXTKIREVAN->text(), "Next Kirevan in 0hrs 25mins");
    // Advances by the short first interval alone. If recomputeNow() left the running 30 second
    // interval in place, no tick would fall in this time and the reminder would stay hidden.
    time.advance(ClockTick::kFirstIntervalMs);
    EXPECT_TRUE(reminder(*form).isVisible()) << "the reminder is due: the clock ticked at once";
    // Exactly one: the restarted clock must not sound the same reminder twice.
    EXPECT_EQ(player.played.count("kirevan.wav"), 1);
}

TEST_F(MainFormTest, TimeItemsPlayTheirMantras) {
    auto form = makeForm();
    form->start();
    form->menu().SUNRISE->trigger();
    form->menu().SUNSET->trigger();
    // Comparing the whole list checks the order too, and that nothing else was played since the
    // start.
    EXPECT_EQ(player.played, QStringList({"sunrisemantra.wav", "sunsetmantra.wav"}));
    // Their tool tip says which sunrise the times are.
    EXPECT_TRUE(form->menu().PopupMenu->toolTipsVisible());
    for (QAction* time : {form->menu().SUNRISE, form->menu().SUNSET})
        EXPECT_EQ(time->toolTip(), StringTables::english().text(Text::CeremonyTimesNote));
}

TEST_F(MainFormTest, AMenuClickDoesNotTickAnItemByItself) {
    // Qt flips a checkable action by itself when it is triggered. The stored ticks have to win
    // over that, or the menu would show a state the settings don't hold.
    auto form = makeForm();
    form->start();
    form->optionAction(Item::N5minutes1)->trigger();
    form->optionAction(Item::HHMMSS1)->trigger();
    // Each action is compared with the settings and not with a fixed value: what counts is that
    // menu and settings agree after the clicks. N30minutes1 is looked at as well because it is
    // ticked by default and belongs to the same group as the item clicked.
    EXPECT_EQ(form->optionAction(Item::N5minutes1)->isChecked(),
              form->appState().settings().ticks.ticked(Item::N5minutes1));
    EXPECT_EQ(form->optionAction(Item::N30minutes1)->isChecked(),
              form->appState().settings().ticks.ticked(Item::N30minutes1));
    EXPECT_EQ(form->optionAction(Item::HHMMSS1)->isChecked(), form->appState().settings().ticks.ticked(Item::HHMMSS1));
}

TEST_F(MainFormTest, MissingLibraryIsReportedAndTheProgramRunsOn) {
    QTemporaryDir empty;
    // Set before makeForm(), since the library is loaded while the form is built: the message is
    // already there before start() is called.
    programFolder = empty.path();
    auto form = makeForm();
    EXPECT_EQ(boxes.plains, QStringList({"Unable to load libalmacore.so!\n"}));
    EXPECT_FALSE(form->appState().library().isLoaded());
    form->start();
    // The ceremony times are still found, so they don't depend on the library.
    EXPECT_TRUE(form->appState().ceremony().found());
}

TEST_F(MainFormTest, ExitAsksFirstAndNoKeepsRunning) {
    auto form = makeForm();
    form->start();
    int quits = 0;
    // The form asks to quit by a signal instead of ending the process, which lets the test count
    // the requests and examine the form afterwards.
    QObject::connect(form.get(), &TMainForm::quitRequested, [&] { ++quits; });
    boxes.answer = false;
    form->menu().Exit1->trigger();
    // The question is put once, and a No leaves the signal unsent.
    EXPECT_EQ(boxes.confirmations, QStringList({"Close Kirevan for Linux?"}));
    EXPECT_EQ(quits, 0);
    boxes.answer = true;
    form->menu().Exit1->trigger();
    EXPECT_EQ(quits, 1);
    // After a Yes the form has also let go of the library, even though the form object itself
    // still exists.
    EXPECT_FALSE(form->appState().library().isLoaded());
}

TEST_F(MainFormTest, WithoutANotificationAreaKirevanShowsAWindowUntilOneComes) {
    // Must be off before start(), which begins the wait for a notification area.
    tray.available = false;
    auto form = makeForm();
    form->start();
    // The window comes after ten seconds without a notification area: not yet at 8 s, there at 8 +
    // 2 = 10 s.
    time.advance(8000);
    EXPECT_EQ(form->kirevanWindow(), nullptr) << "a tray host may come a moment after us";
    time.advance(2000);
    KirevanWindow* window = form->kirevanWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Kirevan");
    EXPECT_EQ(window->findChild<QLabel*>("PlaceLabel")->text(), "MY CITY >Auroville");
    EXPECT_TRUE(window->findChild<QLabel*>("SunsetLabel")->text().startsWith("SUNSET "));
    // The button holds the very same menu object, not a copy, so ticks, captions and commands
    // can't differ between window and tray.
    EXPECT_EQ(window->MenuButton()->menu(), form->menu().PopupMenu) << "the whole tray menu";

    // The time left follows the clock.
    const QString before = window->findChild<QLabel*>("TimeLeftLabel")->text();
    // Ten minutes are enough to change the text even when it shows whole minutes.
    time.advance(10 * 60 * 1000);
    EXPECT_NE(window->findChild<QLabel*>("TimeLeftLabel")->text(), before);

    // Its menu runs the tray's commands.
    form->menu().SUNRISE->trigger();
    EXPECT_EQ(player.played.last(), "sunrisemantra.wav");

    // Closing asks as Exit does; No keeps it.
    boxes.answer = false;
    // close() runs the window's close handling, which puts the question. With a No the close is
    // refused and the window remains visible.
    window->close();
    EXPECT_EQ(boxes.confirmations.size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(form->clockTimer()->isActive()) << "No leaves everything running";

    // A notification area that comes later takes over.
    tray.available = true;
    time.advance(2000);
    EXPECT_FALSE(window->isVisible());
    tray.available = false;
    // The full ten seconds are waited out again before the window returns, as after the start.
    time.advance(10000);
    EXPECT_TRUE(window->isVisible()) << "and when it goes away, the window is back";
}

TEST_F(MainFormTest, EveryOptionHasItsItemAndEveryCaptionItsComponent) {
    auto form = makeForm();
    form->start();
    // Runs over the whole Item range, so an option added to the enumeration without a menu action
    // fails here.
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        QAction* a = form->optionAction(item);
        // An assertion that stops the test, because the lines below use the pointer.
        ASSERT_NE(a, nullptr) << itemName(item);
        EXPECT_EQ(a->objectName().toStdString(), itemName(item));
        EXPECT_TRUE(a->isCheckable());
    }
    // A caption row that names no component would be a text nobody sees.
    QList<QObject*> objects{static_cast<QObject*>(form->menu().PopupMenu), form->alerts().reminderWindow(),
                            form->alerts().countdownWindow()};
    // The loop runs over a copy, since the list itself grows in its body and appending would
    // invalidate the iterators. findChildren() descends through all levels, so the three roots are
    // enough to reach nested menus and labels.
    for (QObject* root : QList<QObject*>(objects)) objects += root->findChildren<QObject*>();
    // The check the other way round: from each caption row to an object bearing that name.
    for (const Caption& c : CaptionTable::english().rowsOf("MainForm")) {
        const bool found =
            std::any_of(objects.begin(), objects.end(), [&](QObject* o) { return o->objectName() == c.component; });
        EXPECT_TRUE(found) << c.component.toStdString();
    }
}

TEST_F(MainFormTest, SwitchingLanguageChangesEveryTextAtOnceAndAfterARestart) {
    auto form = makeForm();
    form->start();
    form->menu().language("Deutsch")->trigger();
    // A language file that failed to load would leave a message here. The text is printed with the
    // failure to show the cause.
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join("; ").toStdString();
    EXPECT_EQ(form->menu().Exit1->text(), "Beenden");
    EXPECT_EQ(form->optionAction(Item::ShowNoSeconds)->text(), "Ohne Sekunden") << "the countdown's menu too";
    EXPECT_EQ(form->alerts().reminderWindow()->headerText(), "Kirevan-Erinnerung");
    EXPECT_TRUE(form->menu().SUNSET->text().startsWith("SONNENUNTERGANG  ")) << "captions built at run time";
    EXPECT_TRUE(form->menu().NEXTKIREVAN->text().startsWith(QString::fromUtf8("Nächstes Kirevan in ")));
    // Qt's own buttons follow, where Qt's translations are installed.
    if (QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
        // The box is made after the switch because a message box fetches its button texts from the
        // translators installed at that time.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::No)->text(), "&Nein");
    }

    // The first form is destroyed before the second is made, so the language can reach the new
    // form only through what was stored.
    form.reset();
    auto restarted = makeForm();
    restarted->start();
    EXPECT_EQ(restarted->menu().Exit1->text(), "Beenden");
    EXPECT_TRUE(restarted->menu().language("Deutsch")->isChecked());
    restarted->menu().language("English")->trigger();
    EXPECT_EQ(restarted->menu().Exit1->text(), "Exit");
    EXPECT_TRUE(restarted->menu().SUNSET->text().startsWith("SUNSET  "));
    {
        // Back in English, Qt's German texts must be gone as well, not just the program's own.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::No)->text(), "&No");
    }
    // A second switch to German within the same form shows that going back to English did not use
    // up or damage the loaded texts.
    restarted->menu().language("Deutsch")->trigger();
    EXPECT_EQ(restarted->appState().strings().text(Text::ExitQuestion), "Kirevan für Linux beenden?");
}

TEST_F(MainFormTest, YesEndsTheProgramFromEveryPathWithOneQuestion) {
    tray.available = false;
    // Each path gets a form of its own, since a Yes ends the one it was given to. The trace names
    // the path when a check fails.
    for (const char* path : {"tray menu", "window's menu", "window's close button"}) {
        SCOPED_TRACE(path);
        boxes.confirmations.clear();
        auto form = makeForm();
        form->start();
        // Ten seconds without a notification area bring up the window, which the third path needs
        // and the checks at the end use in all three.
        time.advance(10000);
        KirevanWindow* window = form->kirevanWindow();
        ASSERT_NE(window, nullptr);
        int quits = 0;
        QObject::connect(form.get(), &TMainForm::quitRequested, [&] { ++quits; });
        boxes.answer = true;
        // The tray menu and the window's menu are one object, so both are driven through the same
        // Exit action. The close button goes through the window's own close handling.
        if (QLatin1String(path) == QLatin1String("window's close button")) window->close();
        else form->menu().Exit1->trigger();
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(boxes.confirmations.size(), 1);
        EXPECT_FALSE(form->clockTimer()->isActive());
        // As the application quits it closes its windows: the window now
        // closes instead of asking again.
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(window->isVisible());
        // Exit chosen once more after the Yes must do nothing: no second question and no second
        // quit signal.
        form->menu().Exit1->trigger();
        EXPECT_EQ(boxes.confirmations.size(), 1) << "asked once";
        EXPECT_EQ(quits, 1);
    }
}

TEST_F(MainFormTest, TheStartupUpdateCheckFailsSilentlyAndOnlyTheUsersCheckReports) {
    // Nothing listens on port 9: as offline.
    writeSettings("CheckUpdates=1\nVersionAddress=http://127.0.0.1:9/version\n");
    auto form = makeForm();
    form->start();
    // The check uses a real connection, so the test waits for it to end. Looking at the boxes
    // earlier would pass without proving anything.
    ASSERT_TRUE(waitFor(
        "the update check to end", [&] { return form->updates().check().isRunning(); }, false));
    EXPECT_TRUE(boxes.plains.isEmpty()) << "no box over the welcome dialog";

    // Turned on by the user, the check says when it cannot reach the server.
    form->optionAction(Item::CheckUpdates1)->trigger();
    form->optionAction(Item::CheckUpdates1)->trigger();
    EXPECT_TRUE(waitFor(
        "a box", [&] { return boxes.plains; }, ::testing::Not(::testing::IsEmpty())));
    EXPECT_EQ(boxes.plains, QStringList{"Connection Error"});
}

TEST_F(MainFormTest, AMissingOrBrokenLanguageFileIsReportedAndTheTextsStay) {
    // Names a language for which Lng/ holds no file. The form reports it once and falls back to
    // English, in the texts and in the ticked menu item.
    writeSettings("LanguageName=Klingon\n");
    auto form = makeForm();
    form->start();
    EXPECT_EQ(boxes.errors, QStringList{"File not found: Lng/Klingon.xml"});
    EXPECT_EQ(form->menu().Exit1->text(), "Exit");
    EXPECT_TRUE(form->menu().language("English")->isChecked());
}

TEST_F(MainFormTest, UpdateCheckAtStartAndItsBalloon) {
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setAnswer({200, "KIRE2.0.5\n"});
    // The server gets its port at run time, so its address is written into the settings here,
    // before the form reads them.
    writeSettings("FirstRun=0\nCheckUpdates=1\nVersionAddress=" +
                  server.url("/software/kirevan/download/version").toUtf8() + "\nSoftwareSite=https://soft.example\n");
    auto form = makeForm();
    form->start();
    EXPECT_TRUE(waitFor(
        "the balloons shown", [&] { return tray.balloons.size(); }, ::testing::Gt(0u)));
    // The wait ends with the first balloon. This line then makes sure there is just one before its
    // text is read.
    ASSERT_EQ(tray.balloons.size(), 1u);
    EXPECT_EQ(tray.balloons[0].text, form->appState().strings().text(Text::NewVersion));
    EXPECT_EQ(server.header("User-Agent"), "KIRE4W");
    emit tray.balloonClicked();
    EXPECT_EQ(web.opened, QStringList{"https://soft.example/kirevan/home/"});
    // Only the update balloon opens the page.
    emit tray.balloonClicked();
    // The first click used up the balloon's link, so a further click leaves the list at one page.
    EXPECT_EQ(web.opened.size(), 1);

    // Turning the option off stores it and asks nothing; on asks at once.
    form->optionAction(Item::CheckUpdates1)->trigger();
    form->optionAction(Item::CheckUpdates1)->trigger();
    EXPECT_TRUE(waitFor(
        "the requests the server had", [&] { return server.requests.size(); }, ::testing::Ge(2)));
    // One request from the start and one from turning the option on make 2. A request on turning
    // it off would make 3.
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(MainFormTest, SavingANewPlaceChangesTheTrayAndTheOpenCalendarAtOnce) {
    writeSettings("FirstRun=0\nTimeAccuracy=0\n");
    auto form = makeForm();
    form->start();
    // Icons have no comparison operator, so the cache key is kept to tell later whether the flag
    // was replaced.
    const qint64 indiaFlag = form->menu().MYCITY->icon().cacheKey();
    // Chosen twice on purpose: a second choice must leave the calendar open rather than close it.
    form->menu().MyKirevanCalendar1->trigger();
    form->menu().MyKirevanCalendar1->trigger();
    TForm1* calendar = form->windows().calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(form->windows().CalendarOpen);
    EXPECT_EQ(calendar->windowTitle(), "Kirevan for Linux - Calendar");

    form->menu().MYCITY->trigger();
    TForm2* dialog = form->windows().locationDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // As the user chooses: the lists act on a choice, not on any change.
    for (auto [list, entry] :
         {std::pair{"JvDBSearchComboBox3", "Nepal"}, std::pair{"JvDBSearchComboBox4", "Kathmandu"}}) {
        // setCurrentIndex() alone doesn't emit activated(), which Qt reserves for a choice made by
        // the user, so it is emitted by hand. The country is chosen before the city.
        auto* box = dialog->findChild<QComboBox*>(list);
        box->setCurrentIndex(box->findText(entry));
        emit box->activated(box->currentIndex());
    }
    dialog->findChild<QPushButton*>("JvTransparentButton1")->click();

    // From here on the effects of the one click are checked: the tray's texts and flag, the closed
    // dialog, the open calendar and the stored zone.
    EXPECT_EQ(form->menu().MYCITY->text(), " MY CITY  >Kathmandu");
    EXPECT_NE(form->menu().MYCITY->icon().cacheKey(), indiaFlag) << "Nepal's flag";
    EXPECT_TRUE(form->menu().SUNRISE->text().startsWith("SUNRISE 05:48:"));
    EXPECT_FALSE(form->windows().LocationDialogOpen);
    // The open calendar computes its year again for the new place.
    EXPECT_TRUE(form->appState().yearCache().busy());
    EXPECT_DOUBLE_EQ(form->appState().settings().main.TimeZone, 5.75);
    // Waits until the year is done. Otherwise the busy() check after the next click could still
    // see this computation and would prove nothing.
    waitForYear(*form);

    // Show Tithis redraws the open calendar with its year computed anew.
    form->optionAction(Item::ShowTithis)->trigger();
    EXPECT_TRUE(form->appState().yearCache().busy());
    waitForYear(*form);
    calendar->close();
    EXPECT_FALSE(form->windows().CalendarOpen);
}

// A year computed again (Show Tithis redraws the open calendar) asks the
// user to wait only when it takes more than a second; the balloon goes when
// the year is there, unless another balloon took its place meanwhile.
TEST_F(MainFormTest, ThePleaseWaitBalloonOnlyForAComputationThatTakesLong) {
    writeSettings("FirstRun=0\n");
    auto form = start(EncodeDateTime({2010, 9, 6, 10, 0, 0, 0}));
    form->menu().MyKirevanCalendar1->trigger();
    // Counts the matching balloons since the start of the test. The list isn't cleared between the
    // three cases, so the expected count goes 0, 1, 2.
    auto pleaseWait = [&] {
        return std::count_if(tray.balloons.begin(), tray.balloons.end(), [](const auto& b) {
            return b.text == "Please wait until calculations are done" && b.title == "Kirevan for Linux" &&
                   b.msecs == 30000;
        });
    };
    QAction* showTithis = form->optionAction(Item::ShowTithis);

    showTithis->trigger();  // quick: done before a second passed
    ASSERT_TRUE(form->appState().yearCache().busy());
    // The year is computed in real time while the one second delay runs on the harness's clock.
    // Waiting first and advancing after makes the computation quick; advancing first, as below,
    // makes it slow.
    waitForYear(*form);
    time.advance(2000);
    // Two seconds on the clock would have fired the delay if it were still pending after the year
    // was done.
    EXPECT_EQ(pleaseWait(), 0);
    EXPECT_EQ(tray.balloonHides, 0) << "nothing to withdraw";

    showTithis->trigger();  // slow: still running a second later
    // Steps to either side of the limit: nothing at 999 ms, the balloon at 1000 ms.
    time.advance(999);
    EXPECT_EQ(pleaseWait(), 0);
    time.advance(1);
    EXPECT_EQ(pleaseWait(), 1);
    waitForYear(*form);
    // The end of the computation withdraws the balloon that it had put up.
    EXPECT_EQ(tray.balloonHides, 1);

    showTithis->trigger();  // slow, and another balloon comes meanwhile
    time.advance(1000);
    EXPECT_EQ(pleaseWait(), 2);
    // This balloon replaces the waiting one. Hiding now would take away a message of another kind,
    // so the count of hides must stay at 1.
    tray.showBalloon(QString(), QStringLiteral("Exact sunset will be in 5 minutes"), 5000);
    waitForYear(*form);
    EXPECT_EQ(tray.balloonHides, 1) << "the other balloon stays";
}

TEST_F(MainFormTest, EveryOpenWindowTakesTheLanguageAtOnceAndNewOnesAtCreation) {
    writeSettings("FirstRun=0\n");
    flash = true;
    auto form = makeForm();
    form->start();
    form->menu().MyKirevanCalendar1->trigger();
    form->menu().ChangeMyLocation1->trigger();
    form->menu().ListenToMantras1->trigger();
    Windows& w = form->windows();
    // All three windows must exist before the switch, as the checks below use them without looking
    // again.
    ASSERT_TRUE(w.calendar() && w.locationDialog() && w.mantras());

    form->menu().language("Deutsch")->trigger();
    EXPECT_EQ(w.calendar()->windowTitle(), QString::fromUtf8("Kirevan für Linux – Kalender"));
    // Tool tips are checked besides titles and button texts, since they are set separately.
    EXPECT_EQ(w.calendar()->findChild<QToolButton*>("JvTransparentButton3")->toolTip(),
              QString::fromUtf8("Nächster Monat"));
    EXPECT_EQ(w.locationDialog()->findChild<QPushButton*>("JvTransparentButton2")->text(), "Abbrechen");
    EXPECT_EQ(w.mantras()->findChild<QPushButton*>("JvTransparentButton3")->text(), QString::fromUtf8("Schließen"));

    // The windows above were retranslated in place; this one has to take German from the language
    // in force when it is created.
    form->menu().About1->trigger();  // created after the switch
    EXPECT_EQ(w.about()->windowTitle(), QString::fromUtf8("Über Kirevan"));
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join("; ").toStdString();

    form->menu().language("English")->trigger();
    // Switching back reaches windows opened before the first switch and after it alike.
    EXPECT_EQ(w.about()->windowTitle(), "About Kirevan");
    EXPECT_EQ(w.locationDialog()->findChild<QPushButton*>("JvTransparentButton2")->text(), "Cancel");
}
