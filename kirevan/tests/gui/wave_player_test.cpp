// SPDX-License-Identifier: GPL-3.0-or-later
// The real wave player on this machine's sound server (a silent one in CI;
// none at all works too: the player then gives way after each sound's length).

#include "platform/qt_wave_player.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

using namespace kirevan;

namespace {

// Counts the player's `finished` signals.
struct FinishedSpy {
    explicit FinishedSpy(QtWavePlayer* p) {
        connection = QObject::connect(p, &QtWavePlayer::finished, [this] {
            ++count;
            loop.quit();
        });
    }
    ~FinishedSpy() { QObject::disconnect(connection); }
    // True when another one came within `ms`.
    bool wait(int ms) {
        const int before = count;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return count > before;
    }
    int count = 0;
    QEventLoop loop;
    QMetaObject::Connection connection;
};

QtWavePlayer* player() {
    static QtWavePlayer p(QStringLiteral(KIREVAN_BIN_DIR));
    return &p;
}

}  // namespace

// The repeats are one sound: one playback to set up, however busy the machine.
TEST(QtWavePlayer, RepeatsPlayAsOneSoundWhileTheProgramRuns) {
    FinishedSpy finished(player());
    int starts = 0;
    const auto counting = QObject::connect(player(), &QtWavePlayer::started, [&] { ++starts; });
    player()->playRepeated(QStringLiteral("beep.wav"), 3);
    EXPECT_EQ(starts, 0) << "returns at once; the sounds play in the media thread";
    ASSERT_TRUE(finished.wait(20000));
    QObject::disconnect(counting);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finished.count, 1);
}

TEST(QtWavePlayer, ANewSoundCancelsTheRestOfTheQueue) {
    FinishedSpy finished(player());
    int starts = 0;
    const auto counting = QObject::connect(player(), &QtWavePlayer::started, [&] { ++starts; });
    player()->playRepeated(QStringLiteral("chimes.wav"), 8);
    player()->play(QStringLiteral("beep.wav"));
    ASSERT_TRUE(finished.wait(20000));
    // Eight chimes would take nine seconds; nothing more comes after the beep.
    EXPECT_FALSE(finished.wait(2500));
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(starts, 1) << "the chimes, cancelled before they began, never start; the beep alone";

    player()->playRepeated(QStringLiteral("chimes.wav"), 2);
    player()->stop();
    EXPECT_FALSE(finished.wait(2500));
    EXPECT_EQ(starts, 1);
    QObject::disconnect(counting);
}

TEST(QtWavePlayer, AMissingFileDoesNotStall) {
    FinishedSpy finished(player());
    player()->playRepeated(QStringLiteral("no-such-sound.wav"), 3);  // the system's alert instead
    player()->play(QStringLiteral("beep.wav"));
    EXPECT_TRUE(finished.wait(20000));
}
