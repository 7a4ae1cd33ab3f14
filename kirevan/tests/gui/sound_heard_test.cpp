// SPDX-License-Identifier: GPL-3.0-or-later
// What the user hears: the real wave player and the main form (in simulated
// time) on the virtual desktop's silent sound server, whose sink the tests
// record with parec and measure. And a sound server that hangs or is gone,
// in a child process of its own (the media back-end is set up once per
// process): neither start-up nor an alert waits for it.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>

#include "platform/qt_wave_player.h"
#include "platform/video_plays.h"
#include "support/form_harness.h"
#include "support/sound_recorder.h"
#include "support/wait.h"
#include "ui/alerts/alert_window.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/main_form.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Bhaktapur, where the sun sets at 18:15:03 on 2010-09-06 and rises at
// 05:48:32 the next morning.
DateTime at(int h, int mi, int s = 0, int day = 6) { return EncodeDateTime({2010, 9, day, h, mi, s, 0}); }

constexpr char kBhaktapur[] =
    "FirstRun=0\nTimeAccuracy=0\nBLatMin=27\nBLatSec=40\nBLatArc=0\nBLonMin=85\nBLonSec=26\nBLonArc=0\n"
    "BTmz=5.75\nBLocationName=Bhaktapur\nBCountryName=Nepal\n";

// Runs the event loop for `ms` of real time.
void run(int ms) { kirevan::testing::runEventsFor(ms); }

struct Heard {
    int bursts;
    double seconds;
};

// What the sink played while `act` ran and for `ms` after it.
Heard listen(SoundRecorder& recorder, const std::function<void()>& act, int ms) {
    const qsizetype from = recorder.mark();
    act();
    run(ms);
    recorder.mark();
    return {recorder.bursts(from), recorder.loudSeconds(from)};
}

// The longest time the windows' thread was held: by a call the test makes
// (measured around it) or between two turns of its event loop.
class StallMeter {
public:
    StallMeter() {
        QObject::connect(&tick_, &QTimer::timeout, [this] { note(); });
        tick_.start(10);
        since_.start();
    }
    void measure(const std::function<void()>& call) {
        note();
        call();
        note();
    }
    qint64 longestMs() const { return longest_; }

private:
    void note() { longest_ = std::max(longest_, since_.restart()); }
    QTimer tick_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// The sound server of one test: PulseAudio with a silent sink on a socket
// of its own.
class OwnSoundServer {
public:
    OwnSoundServer() {
        QFile script(dir.filePath(QStringLiteral("null.pa")));
        if (!script.open(QIODevice::WriteOnly)) return;
        script.write("load-module module-native-protocol-unix socket=" + socket().toUtf8() +
                     "\nload-module module-null-sink sink_name=own_null\nset-default-sink own_null\n");
        script.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        server.setProcessEnvironment(env);
        server.start(QStringLiteral("pulseaudio"),
                     {QStringLiteral("-n"), QStringLiteral("-F"), script.fileName(), QStringLiteral("--daemonize=no"),
                      QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm")});
    }
    ~OwnSoundServer() {
        if (server.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(server.processId()), SIGCONT);
        server.terminate();
        server.waitForFinished(5000);
    }
    QString socket() const { return dir.filePath(QStringLiteral("native")); }
    bool answers() {
        return static_cast<bool>(waitFor(
            "the sound server to answer",
            [&] {
                QProcess info;
                info.start(QStringLiteral("pactl"), {QStringLiteral("-s"), socket(), QStringLiteral("info")});
                return info.waitForFinished(3000) && info.exitCode() == 0;
            },
            true, 10000));
    }

    QTemporaryDir dir;
    QProcess server;
};

// The sound server a recording test plays to and records from: tests that
// run beside it play sounds of their own on the virtual desktop's server.
struct OwnServerInUse {
    OwnServerInUse() {
        if (server.answers()) qputenv("PULSE_SERVER", "unix:" + server.socket().toUtf8());
    }
    OwnSoundServer server;
};

class SoundHeard : public ::testing::Test, protected FormHarness {
protected:
    void SetUp() override {
        if (!SoundRecorder::available()) GTEST_SKIP() << "no sound server (scripts/virtual-desktop.sh has one)";
        writeSettings(QByteArray(kBhaktapur) + "TrainingMode=0\n");
        // parec records once the server has connected it.
        ASSERT_TRUE(waitFor("the recording to begin", [&] { return recorder.mark() > 0; }));
    }

    Heard listen(const std::function<void()>& act, int ms) { return ::listen(recorder, act, ms); }

    // The main form with the real player instead of the recording fake.
    std::unique_ptr<TMainForm> startHeard(DateTime now) {
        Services s = services();
        s.player = &real;
        time.setClock(now);
        auto form = std::make_unique<TMainForm>(s);
        form->start();
        return form;
    }

    OwnServerInUse own;  // first: the player and the recorder connect to it
    QtWavePlayer real{QStringLiteral(KIREVAN_BIN_DIR)};
    SoundRecorder recorder;
};

}  // namespace

TEST_F(SoundHeard, TheSameSoundIsHeardEveryTimeItIsAsked) {
    QSignalSpy finished(&real, &QtWavePlayer::finished);
    const Heard five = listen(
        [&] {
            for (int i = 1; i <= 5; ++i) {
                real.play(QStringLiteral("chimes.wav"));
                ASSERT_TRUE(waitFor(
                    "the sounds finished", [&] { return static_cast<int>(finished.count()); }, i));
                run(200);
            }
        },
        300);
    std::printf("five plays of one chime: %d heard, %.2f s\n", five.bursts, five.seconds);
    EXPECT_EQ(five.bursts, 5);

    // SUNRISE, SUNSET, SUNRISE from the tray menu: each is heard.
    auto form = startHeard(at(12, 0, 0));
    for (QAction* item : {form->menu().SUNRISE, form->menu().SUNSET, form->menu().SUNRISE}) {
        const Heard mantra = listen([&] { item->trigger(); }, 2500);
        std::printf("%s: %.2f s\n", qPrintable(item->objectName()), mantra.seconds);
        EXPECT_GT(mantra.seconds, 1.0) << item->objectName().toStdString();
    }
    real.stop();
}

TEST_F(SoundHeard, BeepsMantraAndTheNextRemindersAreHeard) {
    auto form = startHeard(at(17, 50, 0));
    const Heard reminder = listen([&] { time.advanceTo(at(17, 50, 2)); }, 3500);
    ASSERT_TRUE(form->alerts().reminderWindow()->isVisible());
    std::printf("reminder: %d strikes, %.2f s\n", reminder.bursts, reminder.seconds);
    EXPECT_GT(reminder.seconds, 0.6) << "two strikes";

    time.advanceTo(at(18, 13, 0));
    const Heard two = listen([&] { time.advanceTo(at(18, 13, 4)); }, 1500);
    const Heard one = listen([&] { time.advanceTo(at(18, 14, 4)); }, 1500);
    std::printf("2 minutes left: %d beeps, %.2f s; 1 minute left: %d beeps, %.2f s\n", two.bursts, two.seconds,
                one.bursts, one.seconds);
    EXPECT_EQ(two.bursts, 2);
    EXPECT_EQ(one.bursts, 1);

    const Heard mantra = listen([&] { time.advanceTo(at(18, 15, 4)); }, 3000);
    std::printf("mantra after the beeps: %.2f s of 3\n", mantra.seconds);
    EXPECT_GT(mantra.seconds, 1.5);
    form->alerts().closeReminder();

    // The sunrise's reminder, half an hour before it the next morning.
    time.advanceTo(at(5, 17, 0, 7));
    const Heard next = listen([&] { time.advanceTo(at(5, 17, 40, 7)); }, 3500);
    ASSERT_TRUE(form->alerts().reminderWindow()->isVisible());
    std::printf("second reminder: %d strikes, %.2f s\n", next.bursts, next.seconds);
    EXPECT_GT(next.seconds, 0.6);
    real.stop();
}

namespace {

// How a case treats the server: stopped (SIGSTOP) or killed, at start or
// just before the reminder.
struct HungCase {
    const char* how;
    const char* when;
};

class SoundServerHangs : public ::testing::Test, protected FormHarness {
protected:
    QtWavePlayer real{QStringLiteral(KIREVAN_BIN_DIR)};
};

}  // namespace

// One case, run in a child process by the test below.
TEST_F(SoundServerHangs, DISABLED_Case) {
    const QStringList setting = qEnvironmentVariable("KIREVAN_HUNG_SOUND").split(QLatin1Char(':'));
    ASSERT_EQ(setting.size(), 3);
    const pid_t server = static_cast<pid_t>(setting[2].toLongLong());
    const int signal = setting[0] == QLatin1String("stop") ? SIGSTOP : SIGKILL;
    const bool atStart = setting[1] == QLatin1String("start");
    writeSettings(QByteArray(kBhaktapur) + "TrainingMode=1\n");

    StallMeter stall;
    if (atStart) ::kill(server, signal);
    startVideoCheck();
    Services s = services();
    s.player = &real;
    s.videoPlays = [] { return videoPlays(); };
    time.setClock(at(17, 40, 0));
    std::unique_ptr<TMainForm> form;
    stall.measure([&] {
        form = std::make_unique<TMainForm>(s);
        form->start();
    });
    stall.measure([&] { time.advanceTo(at(17, 43, 0)); });
    run(1500);
    if (!atStart) ::kill(server, signal);
    stall.measure([&] { time.advanceTo(at(17, 44, 40)); });
    EXPECT_TRUE(form->alerts().reminderWindow()->isVisible()) << "the reminder";
    run(1500);
    stall.measure([&] { time.advanceTo(at(18, 13, 4)); });  // two beeps
    run(1000);
    form->alerts().closeReminder();
    stall.measure([&] { time.advanceTo(at(18, 15, 4)); });
    EXPECT_TRUE(form->alerts().reminderWindow()->isVisible()) << "the ceremony's alert";
    EXPECT_EQ(form->alerts().reminderWindow()->messageText(), "Kirevan is going to start now!");
    run(1000);
    std::printf("longest stall: %lld ms\n", static_cast<long long>(stall.longestMs()));
    std::fflush(stdout);
    // Let a stopped server go on, so the media thread can end with the program.
    ::kill(server, SIGCONT);
}

TEST(HungSoundServer, NeitherStartNorTheAlertsWaitForIt) {
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) GTEST_SKIP() << "no PulseAudio";
    const HungCase cases[] = {{"stop", "start"}, {"kill", "start"}, {"stop", "reminder"}, {"kill", "reminder"}};
    for (const HungCase& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " at " + c.when);
        OwnSoundServer server;
        ASSERT_TRUE(server.answers());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + server.socket());
        env.insert(QStringLiteral("KIREVAN_HUNG_SOUND"),
                   QStringLiteral("%1:%2:%3").arg(c.how, c.when).arg(server.server.processId()));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=SoundServerHangs.DISABLED_Case")});
        ASSERT_TRUE(child.waitForFinished(90000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        const qsizetype at = out.indexOf(QLatin1String("longest stall: "));
        ASSERT_GE(at, 0) << out.toStdString();
        const int stallMs = out.mid(at + 15).section(QLatin1Char(' '), 0, 0).toInt();
        std::printf("sound server %s at %s: longest stall of the windows' thread %d ms\n", c.how, c.when, stallMs);
        // A server that hangs holds a caller for half a minute; the windows
        // must not be that caller. (The bound leaves room for a slow build.)
        EXPECT_LT(stallMs, 5000);
    }
}
