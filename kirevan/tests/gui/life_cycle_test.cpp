// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's life cycle under the main form, in simulated time: the
// computer sleeps across a ceremony, the clock is set forward and back, the
// computer's time zone changes. The session watch is wired to the form as
// the program wires it.

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include "platform/session_events.h"
#include "support/form_harness.h"
#include "support/saved_environment.h"
#include "support/test_printers.h"
#include "ui/alerts/countdown_window.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/main_form.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Bhaktapur: sunset 18:15:03 on 2010-09-06.
DateTime at(int d, int h, int mi, int s = 0) { return EncodeDateTime({2010, 9, d, h, mi, s, 0}); }

constexpr char kBhaktapur[] =
    "BLatMin=27\nBLatSec=40\nBLatArc=0\nBLonMin=85\nBLonSec=26\nBLonArc=0\nBTmz=5.75\nBLocationName=Bhaktapur\n"
    "BCountryName=Nepal\nFirstRun=0\nTrainingMode=0\nTimeAccuracy=0\n";

class SimulatedMonotonic : public MonotonicClock {
public:
    explicit SimulatedMonotonic(const SimulatedTime& time) : time_(time) {}
    long long elapsedMs() const override { return time_.elapsedMs(); }

private:
    const SimulatedTime& time_;
};

class LifeCycleTest : public ::testing::Test, protected FormHarness {
protected:
    void SetUp() override { writeSettings(kBhaktapur); }

    // The form started at `now` with the session watch connected to it.
    std::unique_ptr<TMainForm> startWatched(DateTime now) {
        auto form = start(now);
        session = std::make_unique<SessionEvents>(
            SessionEvents::Context{clock, monotonic, time, [this] { return zone; }, [this] { return utcOffset; },
                                   QStringLiteral("unix:path=/nonexistent/no-bus")});
        QObject::connect(session.get(), &SessionEvents::timeMoved, form.get(), &TMainForm::recomputeNow);
        announced = std::make_unique<QSignalSpy>(form.get(), &TMainForm::ceremonyAnnounced);
        return form;
    }
    // The wall times of the announcements so far.
    QStringList notes() const {
        QStringList texts;
        for (const auto& b : tray.balloons)
            if (b.text.contains("passed while")) texts << b.text;
        return texts;
    }

    SimulatedMonotonic monotonic{time};
    QByteArray zone = "Asia/Kathmandu";
    int utcOffset = 20700;
    std::unique_ptr<SessionEvents> session;
    std::unique_ptr<QSignalSpy> announced;
};

}  // namespace

TEST_F(LifeCycleTest, ASleepAcrossASunsetGivesOneNoteAndTheSunriseComesAtItsSecond) {
    auto form = startWatched(at(6, 17, 40));
    EXPECT_FALSE(session->watchesSleep()) << "no logind on a bus that is not there";
    time.advanceTo(at(6, 17, 50));
    ASSERT_EQ(player.played, QStringList{"kirevan.wav"}) << "the reminder before the sleep";
    ASSERT_TRUE(form->alerts().countdownWindow()->isVisible());

    // The lid closes at 17:50 and opens at 18:25; no time passes for the
    // timers meanwhile.
    session->prepareForSleep(true);
    time.setClock(at(6, 18, 25));
    session->prepareForSleep(false);

    // At once: the next ceremony is the sunrise, the menu says so, and one
    // short note tells of the sunset.
    EXPECT_EQ(form->appState().ceremony().NextIsSunrise, true);
    EXPECT_EQ(DecodeDateTime(form->appState().ceremony().NextCeremony).day, 7);
    EXPECT_EQ(form->menu().NEXTKIREVAN->text(), "Next Kirevan in 11hrs 23mins");
    EXPECT_EQ(notes(), QStringList{"The sunset at 18:15:03 (Sep 6) passed while the computer slept or its clock "
                                   "was changed."});
    EXPECT_EQ(tray.balloons.back().title, "Kirevan for Linux");
    EXPECT_EQ(form->clockTimer()->interval(), ClockTick::kFirstIntervalMs) << "the tick decides at once";

    // Nothing late and no burst: no mantra, no sound at all, the countdown
    // gone with its ceremony.
    time.advance(60 * 1000);
    EXPECT_EQ(player.played, QStringList{"kirevan.wav"});
    EXPECT_EQ(announced->count(), 0);
    EXPECT_FALSE(form->alerts().countdownWindow()->isVisible());
    EXPECT_EQ(notes().size(), 1);

    // The sunrise is announced at its second.
    const DateTime sunrise = form->appState().ceremony().NextCeremony;
    time.advanceTo({sunrise.value - 2.0 / 86400});
    EXPECT_EQ(announced->count(), 0);
    time.advanceTo({sunrise.value + 1.0 / 86400});
    ASSERT_EQ(announced->count(), 1);
    EXPECT_EQ(announced->at(0).at(0).toBool(), true);
    EXPECT_EQ(player.played.last(), "sunrisemantra.wav");
    EXPECT_EQ(notes().size(), 1);
}

// The process gets no time from before the sunset's second until after it
// (stopped, starved): the tick meant for the second comes late. Up to a
// minute late the sunset is announced as it is; later it gets the note.
// Either comes once, and the session watch sees no jump in it.
TEST_F(LifeCycleTest, ATickThatComesAfterTheSecondStillAnnouncesOnce) {
    const DateTime sunset = at(6, 18, 15, 3);
    struct Case {
        long long lateMs;
        bool announced;
    } cases[] = {{100, true}, {1000, true}, {30000, true}, {60000, true}, {61000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lateMs);
        player.played.clear();
        tray.balloons.clear();
        auto form = startWatched(at(6, 18, 10));
        // Ticks come every 30 s, the last one timed to land at 18:15:02.9.
        time.advanceTo({sunset.value - 1.5 / 86400});
        ASSERT_EQ(announced->count(), 0);
        time.stall(1500 + c.lateMs);

        EXPECT_TRUE(form->appState().ceremony().NextIsSunrise) << "the sunrise is next";
        if (c.announced) {
            ASSERT_EQ(announced->count(), 1);
            const QList<QVariant> args = announced->at(0);
            EXPECT_EQ(args.at(0).toBool(), false);
            EXPECT_EQ(args.at(1).toString(), "alert");
            EXPECT_EQ(args.at(2).value<DateTime>(), sunset) << "its true time";
            EXPECT_NEAR(args.at(3).toLongLong(), c.lateMs, 1);
            EXPECT_EQ(player.played.count("sunsetmantra.wav"), 1);
            EXPECT_TRUE(form->alerts().reminderWindow()->isVisible());
            EXPECT_EQ(form->alerts().reminderWindow()->messageText(), "Kirevan is going to start now!");
            EXPECT_TRUE(notes().isEmpty());
        } else {
            EXPECT_EQ(announced->count(), 0);
            EXPECT_EQ(player.played.count("sunsetmantra.wav"), 0);
            EXPECT_EQ(notes(), QStringList{"The sunset at 18:15:03 (Sep 6) passed while the computer slept or its "
                                           "clock was changed."});
        }
        EXPECT_FALSE(form->alerts().countdownWindow()->isVisible());
        EXPECT_EQ(player.played.count("beep.wav"), 1 + 2 + 3 + 4 + 5) << "each minute's beeps once";

        // Never twice: the minutes after, and a look at the clocks.
        time.advance(3 * 60 * 1000);
        EXPECT_EQ(announced->count(), c.announced ? 1 : 0);
        EXPECT_EQ(player.played.count("sunsetmantra.wav"), c.announced ? 1 : 0);
        EXPECT_EQ(notes().size(), c.announced ? 0 : 1);
    }
}

TEST_F(LifeCycleTest, ALongSleepEndsSilently) {
    auto form = startWatched(at(6, 16, 0));
    session->prepareForSleep(true);
    time.setClock(at(7, 9, 30));  // over the sunset and the sunrise, woken hours later
    session->prepareForSleep(false);
    time.advance(60 * 1000);
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_TRUE(player.played.isEmpty());
    EXPECT_EQ(announced->count(), 0);
    EXPECT_EQ(DecodeDateTime(form->appState().ceremony().NextCeremony).day, 7);
    EXPECT_FALSE(form->appState().ceremony().NextIsSunrise);
}

// Without a word from logind (a time server's step, a clock set by hand, a
// sleep logind did not tell of) the next look sees it, within one tick.
TEST_F(LifeCycleTest, TheClockSetForwardOverASunsetIsSeenWithinOneTick) {
    auto form = startWatched(at(6, 18, 10));
    time.advance(2000);
    time.setClock(at(6, 18, 20));
    time.advance(SessionEvents::kLookMs);
    EXPECT_TRUE(form->appState().ceremony().NextIsSunrise);
    EXPECT_EQ(notes().size(), 1);
    EXPECT_EQ(announced->count(), 0) << "never announced late";
    EXPECT_EQ(player.played.count("sunsetmantra.wav"), 0);
}

TEST_F(LifeCycleTest, TheClockSetBackOverTheSunsetHeldBringsNoSecondReminderOrAnnouncement) {
    auto form = startWatched(at(6, 18, 10));
    time.advanceTo(at(6, 18, 16));
    ASSERT_EQ(announced->count(), 1);
    const QStringList before = player.played;

    time.setClock(at(6, 18, 0));
    time.advance(SessionEvents::kLookMs);
    EXPECT_FALSE(form->appState().ceremony().NextIsSunrise) << "the clock says the sunset is ahead again";
    time.advanceTo(at(6, 18, 20));
    EXPECT_EQ(player.played.mid(before.size()).filter(".wav").count("kirevan.wav"), 0) << "no reminder";
    EXPECT_EQ(player.played.count("sunsetmantra.wav"), 1) << "no second mantra";
    EXPECT_EQ(announced->count(), 1);
    EXPECT_TRUE(notes().isEmpty()) << "nothing was missed";

    // The next ceremony is reminded of and announced as ever.
    time.advanceTo(at(7, 6, 0));
    const QStringList later = player.played.mid(before.size());
    EXPECT_EQ(later.count("kirevan.wav"), 1);
    EXPECT_EQ(later.count("sunrisemantra.wav"), 1);
    EXPECT_EQ(announced->count(), 2);
}

// Berlin with "Daylight Saving from System Clock": on a computer kept in UTC
// the zone does not fit and the box (unticked) rules; once the computer
// moves to Europe/Berlin its summer time is in force, within one look.
TEST_F(LifeCycleTest, AZoneChangeWithAutomaticDaylightSavingTakesEffectWithinOneTick) {
    SavedEnvironment savedTz({"TZ"});
    qputenv("TZ", "UTC");
    zone = "UTC";
    utcOffset = 0;
    writeSettings(
        "SelectCustom=1\nLatMin=52\nLatSec=31\nLonMin=13\nLonSec=24\nTmz=1\nLocationName=Berlin\n"
        "CountryName=Germany\nTimeAccuracy=0\nFirstRun=0\nAutoDaylightSaving=true\n");
    auto form = startWatched(EncodeDateTime({2027, 7, 1, 20, 0, 0, 0}));
    EXPECT_EQ(form->menu().SUNRISE->text(), "SUNRISE 03:55:33 (Jul 2)");

    qputenv("TZ", "Europe/Berlin");
    zone = "Europe/Berlin";
    utcOffset = 7200;
    time.setClock(EncodeDateTime({2027, 7, 1, 22, 0, 0, 0}));  // the wall clock moves with the zone
    time.advance(SessionEvents::kLookMs);
    EXPECT_EQ(form->menu().SUNRISE->text(), "SUNRISE 04:55:33 (Jul 2)");
    EXPECT_TRUE(notes().isEmpty()) << "a zone change skips no time";
}
