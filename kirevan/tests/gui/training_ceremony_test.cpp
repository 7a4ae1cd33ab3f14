// SPDX-License-Identifier: GPL-3.0-or-later
// Training mode at the ceremony's second, through the main form in
// simulated time with the real mantras window and movie player: whatever
// happened to the window before, and whatever the movie does, the ceremony
// is announced.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QElapsedTimer>
#include <QThread>

#include "platform/video_plays.h"
#include "support/form_harness.h"
#include "support/wait.h"
#include "ui/alerts/alert_window.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/main_form.h"
#include "ui/media/mantras_window.h"
#include "ui/windows.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Bhaktapur, where the sun sets at 18:15:03 on 2010-09-06.
DateTime at(int h, int mi, int s = 0) { return EncodeDateTime({2010, 9, 6, h, mi, s, 0}); }

class TrainingCeremonyTest : public ::testing::Test, protected FormHarness {
protected:
    void SetUp() override {
        flash = true;
        ASSERT_TRUE(media.isValid());
        useSettings("");
    }

    // Bhaktapur in training mode, without reminders, plus `extra` lines.
    void useSettings(const QByteArray& extra) {
        writeSettings(
            "FirstRun=0\nTimeAccuracy=0\nTrainingMode=1\nShowReminder=0\nBLatMin=27\nBLatSec=40\n"
            "BLatArc=0\nBLonMin=85\nBLonSec=26\nBLonArc=0\nBTmz=5.75\nBLocationName=Bhaktapur\n"
            "BCountryName=Nepal\n" +
            extra);
    }

    // A recording of the user's own for the sunset mantra: the short test
    // movie, or a file no player can read.
    QString ownSunsetMantra(bool playable) {
        const QString file = media.filePath(playable ? "sunset.webm" : "broken.webm");
        if (playable) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(KIREVAN_TEST_DATA "/movies/short.webm"), file));
        } else {
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        useSettings("Media/SunsetMantra=" + file.toUtf8() + "\n");
        return file;
    }

    // Normal mode's announcement was given: alert and the mantra's sound.
    void expectNormalAnnouncement(TMainForm& form, const QString& sound) {
        EXPECT_TRUE(form.alerts().reminderWindow()->isVisible());
        EXPECT_EQ(form.alerts().reminderWindow()->messageText(), "Kirevan is going to start now!");
        EXPECT_TRUE(player.played.contains(sound)) << player.played.join(", ").toStdString();
    }

    QTemporaryDir media;
};

}  // namespace

TEST_F(TrainingCeremonyTest, TheWindowComesForwardAtTheSecondHoweverTheHelpMenuLeftIt) {
    if (!videoPlays(kVideoCheckMs)) GTEST_SKIP() << "no WebM playback on this machine";
    const QString own = ownSunsetMantra(true);
    auto form = start(at(17, 50, 0));

    // Opened from Help and closed; opened again and minimised.
    form->menu().ListenToMantras1->trigger();
    ASSERT_NE(form->windows().mantras(), nullptr);
    form->windows().mantras()->close();
    time.advanceTo(at(18, 0, 0));
    form->menu().ListenToMantras1->trigger();
    TForm3* help = form->windows().mantras();
    ASSERT_NE(help, nullptr);
    help->showMinimized();
    ASSERT_TRUE(help->isMinimized());

    time.advanceTo(at(18, 15, 3));
    TForm3* ceremony = form->windows().mantras();
    ASSERT_NE(ceremony, nullptr);
    EXPECT_TRUE(ceremony->isVisible());
    EXPECT_FALSE(ceremony->isMinimized()) << "a minimised window would let the ceremony pass unseen";
    EXPECT_TRUE(form->windows().MantraStartedByClock);
    EXPECT_EQ(ceremony->player()->source().toLocalFile(), own);
    ASSERT_TRUE(waitFor("the movie to begin", [&] { return ceremony->movieStarted(); }));

    // It began, so no second announcement follows.
    time.advance(Windows::kMantraStartMs + 1000);
    EXPECT_FALSE(form->alerts().reminderWindow()->isVisible());
    EXPECT_FALSE(player.played.contains("sunsetmantra.wav"));
}

TEST_F(TrainingCeremonyTest, AMovieThatCannotPlayGivesNormalModesAnnouncementInstead) {
    ownSunsetMantra(false);
    auto form = start(at(18, 14, 50));
    time.advanceTo(at(18, 15, 3));
    // The player refuses the file at once, or the watch gives up on it.
    waitFor(
        "the alert", [&] { return form->alerts().reminderWindow()->isVisible(); }, true, 5000);
    time.advance(Windows::kMantraStartMs);
    expectNormalAnnouncement(*form, "sunsetmantra.wav");
    EXPECT_FALSE(form->windows().MantrasOpen) << "the window the clock opened closed again";
    EXPECT_FALSE(form->windows().MantraStartedByClock);
    EXPECT_EQ(player.played.count("sunsetmantra.wav"), 1) << "announced once";
}

TEST_F(TrainingCeremonyTest, AMoviePlayerThatNeverStartsIsGivenUpOnAfterAFewSeconds) {
    if (!videoPlays(kVideoCheckMs)) GTEST_SKIP() << "no WebM playback on this machine";
    ownSunsetMantra(true);
    auto form = start(at(18, 14, 50));
    time.advanceTo(at(18, 15, 3));
    ASSERT_NE(form->windows().mantras(), nullptr);
    // No event reaches the player meanwhile: to the program it is stuck.
    time.advance(Windows::kMantraStartMs);
    expectNormalAnnouncement(*form, "sunsetmantra.wav");
    EXPECT_FALSE(form->windows().MantrasOpen);
}

TEST_F(TrainingCeremonyTest, ARecordingThatBeganWhileItsNewsWaitedIsNotCutOff) {
    if (!videoPlays(kVideoCheckMs)) GTEST_SKIP() << "no WebM playback on this machine";
    // A recording of sound alone: it plays in the media back-end's threads
    // without the windows' thread.
    const QString own = media.filePath("sunset.wav");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIREVAN_BIN_DIR "/kireintro.wav"), own));
    useSettings("Media/SunsetMantra=" + own.toUtf8() + "\n");
    auto form = start(at(18, 14, 50));
    time.advanceTo(at(18, 15, 3));
    TForm3* window = form->windows().mantras();
    ASSERT_NE(window, nullptr);
    // The windows' thread is held, so the player's news waits and the start
    // watch comes due first; the recording plays meanwhile, and goes on.
    QElapsedTimer held;
    held.start();
    while (window->player()->position() < 300 && held.elapsed() < kWaitMs) QThread::msleep(20);
    ASSERT_GE(window->player()->position(), 300);
    time.advance(Windows::kMantraStartMs);
    EXPECT_TRUE(form->windows().MantrasOpen) << "the recording plays on";
    EXPECT_EQ(window->player()->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_FALSE(player.played.contains("sunsetmantra.wav")) << "announced once, by the mantra";
}

TEST_F(TrainingCeremonyTest, WithOnlyTheShippedStandInOrNoPlayerTheCeremonyIsAnnouncedAsInNormalMode) {
    for (const bool playerWorks : {true, false}) {
        SCOPED_TRACE(playerWorks ? "stand-in only" : "no movie player");
        flash = playerWorks;
        player.played.clear();
        auto form = start(at(18, 14, 50));
        time.advanceTo(at(18, 15, 3));
        expectNormalAnnouncement(*form, "sunsetmantra.wav");
        EXPECT_EQ(form->windows().mantras(), nullptr);
    }
}

TEST_F(TrainingCeremonyTest, NormalModePlaysTheUsersOwnRecordingAsTheCeremonySound) {
    const QString own = ownSunsetMantra(true);
    useSettings("Media/SunsetMantra=" + own.toUtf8() + "\nTrainingMode=0\n");
    auto form = start(at(18, 14, 50));
    time.advanceTo(at(18, 15, 3));
    expectNormalAnnouncement(*form, own);
    form->menu().SUNRISE->trigger();
    EXPECT_EQ(player.played.last(), "sunrisemantra.wav") << "no recording of its own: the shipped sound";
}
