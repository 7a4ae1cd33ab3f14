// SPDX-License-Identifier: GPL-3.0-or-later
// The mantras window with the real movie player on a short test movie: the
// player hides 3 s after the movie's end (the window's timers in simulated
// time, the movie in real time), a window the clock opened closes then, and
// a missing movie hides the player the same way.

#include "ui/media/mantras_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoWidget>
#include <functional>

#include "core/settings/settings_store.h"
#include "core/text/string_tables.h"
#include "platform/video_plays.h"
#include "support/simulated_time.h"
#include "support/wait.h"

using namespace kirevan;
using kirevan::testing::SimulatedTime;
using kirevan::testing::waitFor;

namespace {

class MantrasWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!videoPlays(kVideoCheckMs)) GTEST_SKIP() << "no WebM playback on this machine";
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("Gfx/Movies"));
        // The two mantras are the short test movie; the other two are missing.
        const QString clip = QStringLiteral(KIREVAN_TEST_DATA "/movies/short.webm");
        for (const char* name : {"kirevan_sunrise.webm", "kirevan_sunset.webm"})
            ASSERT_TRUE(QFile::copy(clip, folder.filePath(QStringLiteral("Gfx/Movies/") + QLatin1String(name))));
        window = new TForm3({time, folder.path(), startedByClock});
        QObject::connect(window, &TForm3::closed, [this] { ++closings; });
        window->show();
    }
    void TearDown() override {
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window anew, keeping the user's choices in a settings file of the
    // test's own, whose name it returns.
    QString reopenWithSettings() {
        const QString settings = folder.filePath(QStringLiteral("Kirevan.ini"));
        delete window;
        window = new TForm3({time, folder.path(), startedByClock, settings});
        window->show();
        return settings;
    }

    // Plays the window's timers through the real movie, checking at every
    // step that nothing is hidden while it is on; returns once it has ended.
    void playToTheEnd() {
        // A second of the window's timers for every 100 ms of the real movie.
        QElapsedTimer sinceStep;
        sinceStep.start();
        ASSERT_TRUE(waitFor("the movie to end", [&] {
            if (window->movieEnded()) return true;
            if (sinceStep.elapsed() >= 100) {
                sinceStep.restart();
                time.advance(1000);
                EXPECT_TRUE(!window->hideTimer()->isActive() || window->movieEnded())
                    << "status " << window->player()->mediaStatus();
                EXPECT_TRUE(window->videoWidget()->isVisible());
            }
            return false;
        }));
    }

    QTemporaryDir folder;
    ManualClock clock;
    SimulatedTime time{clock};
    bool startedByClock = false;
    QPointer<TForm3> window;
    int closings = 0;
};

}  // namespace

TEST_F(MantrasWindowTest, TextsAndButtonsUnderTheirNames) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kirevan for Linux - Learn The Mantras"));
    const std::pair<const char*, const char*> buttons[] = {
        {"JvTransparentButton1", "Sunrise Mantra"},
        {"JvTransparentButton2", "Sunset Mantra"},
        {"JvTransparentButton4", "Mahamrtyunja Mantra"},
        {"JvTransparentButton5", "Kirevan Tutorial"},
        {"JvTransparentButton3", "Close"},
    };
    for (const auto& [name, caption] : buttons) {
        auto* b = window->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QLatin1String(caption));
    }
    EXPECT_EQ(window->videoWidget()->objectName(), QStringLiteral("ShockwaveFlash1"));
    EXPECT_FALSE(window->videoWidget()->isVisible()) << "the resting picture shows first";
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("JvImage1"))->isVisible());
    EXPECT_EQ(window->movieFile(TForm3::Movie::Tutorial),
              folder.filePath(QStringLiteral("Gfx/Movies/kirevan_tutorial.webm")));
}

TEST_F(MantrasWindowTest, TheMovieEndsAndThePlayerHidesThreeSecondsLater) {
    window->playSunrise();
    EXPECT_TRUE(window->videoWidget()->isVisible());
    playToTheEnd();
    EXPECT_TRUE(window->player()->hasVideo());
    EXPECT_EQ(window->player()->mediaStatus(), QMediaPlayer::EndOfMedia);

    // The watch sees the end within a second and starts the hide timer's 3 s.
    time.advance(1000);
    EXPECT_TRUE(window->hideTimer()->isActive());
    time.advance(2000);
    EXPECT_TRUE(window->videoWidget()->isVisible());
    time.advance(1000);
    EXPECT_FALSE(window->videoWidget()->isVisible());

    // Opened from the menu, the window stays.
    time.advance(10000);
    EXPECT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closings, 0);
}

TEST_F(MantrasWindowTest, AWindowTheClockOpenedClosesAfterTheMantra) {
    startedByClock = true;
    window->playSunset();
    // At once, while the movie is still being loaded, it counts as playing.
    time.advance(1000);
    EXPECT_FALSE(window->hideTimer()->isActive())
        << "status " << window->player()->mediaStatus() << " state " << window->player()->playbackState();
    playToTheEnd();
    EXPECT_EQ(closings, 0) << "open while the movie loaded and played";
    time.advance(4000);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(startedByClock);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "the window releases itself";
}

TEST_F(MantrasWindowTest, AMissingMovieSaysSoAndAMovieButtonCancelsThePendingHide) {
    int failures = 0;
    QObject::connect(window, &TForm3::movieFailed, [&] { ++failures; });
    EXPECT_FALSE(window->play(TForm3::Movie::Mahamrtyunja));  // mahamritunja.webm is not there
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(window->notice()->isVisible());
    EXPECT_FALSE(window->videoWidget()->isVisible());
    time.advance(1000);
    ASSERT_TRUE(window->hideTimer()->isActive());

    window->playSunrise();
    EXPECT_FALSE(window->hideTimer()->isActive());
    EXPECT_FALSE(window->notice()->isVisible());
    EXPECT_TRUE(window->videoWidget()->isVisible());
    playToTheEnd();
    EXPECT_TRUE(window->movieStarted());
    EXPECT_EQ(window->player()->error(), QMediaPlayer::NoError);

    window->playTutorial();  // missing too
    time.advance(4000);
    EXPECT_FALSE(window->videoWidget()->isVisible());
    EXPECT_TRUE(window->notice()->isVisible());
    EXPECT_EQ(closings, 0);
}

TEST_F(MantrasWindowTest, TheUsersOwnRecordingReplacesTheShippedStandIn) {
    // The program folder's sunrise movie is a stand-in named in its list.
    const QString standIn = folder.filePath(QStringLiteral("Gfx/Movies/kirevan_sunrise.webm"));
    QFile list(folder.filePath(QStringLiteral("placeholders.sha256")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    QFile movie(standIn);
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
    list.write(QCryptographicHash::hash(movie.readAll(), QCryptographicHash::Sha256).toHex() +
               "  Gfx/Movies/kirevan_sunrise.webm\n");
    list.close();
    const QString own = folder.filePath(QStringLiteral("my sunrise mantra.webm"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIREVAN_TEST_DATA "/movies/short.webm"), own));
    const QString settings = reopenWithSettings();
    EXPECT_FALSE(window->hasRecording(TForm3::Movie::Sunrise));
    EXPECT_FALSE(window->play(TForm3::Movie::Sunrise));
    EXPECT_TRUE(window->notice()->isVisible());
    EXPECT_TRUE(window->hasRecording(TForm3::Movie::Sunset)) << "not in the list: a real recording";

    ASSERT_TRUE(window->useRecording(TForm3::Movie::Sunrise, own));
    EXPECT_TRUE(window->hasRecording(TForm3::Movie::Sunrise));
    EXPECT_EQ(window->movieFile(TForm3::Movie::Sunrise), own);
    EXPECT_TRUE(window->play(TForm3::Movie::Sunrise));
    EXPECT_FALSE(window->notice()->isVisible());
    EXPECT_EQ(window->player()->source().toLocalFile(), own);
    EXPECT_TRUE(waitFor("a frame to be shown", [this] { return window->movieStarted(); }));

    // Kept per user, and forgotten on request; a file gone is no recording.
    EXPECT_EQ(SettingsStore(settings).readString(QStringLiteral("Media/SunriseMantra"), {}), own);
    ASSERT_TRUE(window->useRecording(TForm3::Movie::Sunrise, QString()));
    EXPECT_EQ(window->movieFile(TForm3::Movie::Sunrise), standIn);
    ASSERT_TRUE(window->useRecording(TForm3::Movie::Sunset, own));
    QFile::remove(own);
    EXPECT_EQ(window->movieFile(TForm3::Movie::Sunset),
              folder.filePath(QStringLiteral("Gfx/Movies/kirevan_sunset.webm")));
}

TEST_F(MantrasWindowTest, ARecordingWithoutPicturesShowsItsNameOnTheRestingPicture) {
    const QString own = folder.filePath(QStringLiteral("sunset mantra.wav"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIREVAN_BIN_DIR "/kireintro.wav"), own));
    reopenWithSettings();
    ASSERT_TRUE(window->useRecording(TForm3::Movie::Sunset, own));
    ASSERT_TRUE(window->play(TForm3::Movie::Sunset));
    ASSERT_TRUE(waitFor("the notice shown", [this] { return window->notice()->isVisible(); }));
    EXPECT_FALSE(window->videoWidget()->isVisible()) << "no black frame";
    EXPECT_EQ(window->notice()->text(), QStringLiteral("sunset mantra.wav"));
    window->setStrings(StringTables::english());
    EXPECT_EQ(window->notice()->text(), QStringLiteral("sunset mantra.wav")) << "a language change keeps the name";
    EXPECT_TRUE(waitFor("the movie to begin", [this] { return window->movieStarted(); })) << "its sound moves on";

    window->playSunrise();  // a movie again
    EXPECT_FALSE(window->notice()->isVisible());
    EXPECT_TRUE(window->videoWidget()->isVisible());
}

TEST_F(MantrasWindowTest, ClosingEndsEverythingAndClearsTheClockFlag) {
    startedByClock = true;
    window->playSunrise();
    window->findChild<QPushButton*>(QStringLiteral("JvTransparentButton3"))->click();
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(startedByClock) << "a window opened later from the menu must stay";
    EXPECT_EQ(window->player()->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_FALSE(window->watchTimer()->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}
