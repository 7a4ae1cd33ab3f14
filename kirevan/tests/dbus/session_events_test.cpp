// SPDX-License-Identifier: GPL-3.0-or-later
// logind's sleep signal reaches the session watch. Runs on a bus of its own
// (dbus-run-session), which the watch is told is logind's; the test plays
// logind on a second connection that owns logind's name, and an impostor on
// a third that does not.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <vector>

#include "core/time/clock.h"
#include "platform/session_events.h"
#include "platform/timer.h"
#include "support/test_printers.h"
#include "support/wait.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

struct StandingMonotonic : MonotonicClock {
    long long elapsedMs() const override { return ms; }
    long long ms = 5000;
};

void sendPrepareForSleep(QDBusConnection& from, bool sleeping) {
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                   QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    ASSERT_TRUE(from.send(signal));
}

}  // namespace

TEST(SessionEventsOverDBus, TheComputerSleepsAndWakesAsLogindSays) {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_FALSE(address.isEmpty()) << "run under dbus-run-session";
    QDBusConnection logind = QDBusConnection::connectToBus(address, QStringLiteral("fake-logind"));
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    QDBusConnection impostor = QDBusConnection::connectToBus(address, QStringLiteral("impostor"));
    ASSERT_TRUE(impostor.isConnected());

    ManualClock clock(EncodeDateTime({2026, 12, 16, 22, 0, 0, 0}));
    StandingMonotonic monotonic;
    QtTimerFactory timers;
    SessionEvents events(
        {clock, monotonic, timers, [] { return QByteArray("Europe/Berlin"); }, [] { return 3600; }, address});
    ASSERT_TRUE(events.watchesSleep());
    int asleep = 0;
    std::vector<TimeMove> moves;
    QObject::connect(&events, &SessionEvents::aboutToSleep, [&] { ++asleep; });
    QObject::connect(&events, &SessionEvents::timeMoved, [&](const TimeMove& m) { moves.push_back(m); });

    sendPrepareForSleep(logind, true);
    ASSERT_TRUE(waitFor(
        "the sleeps seen", [&] { return asleep; }, 1));
    EXPECT_TRUE(moves.empty());

    // Nine hours later by the wall clock, a moment by the monotonic one.
    clock.set(EncodeDateTime({2026, 12, 17, 7, 0, 0, 0}));
    monotonic.ms += 300;
    sendPrepareForSleep(logind, false);
    ASSERT_TRUE(waitFor(
        "the clock moves seen", [&] { return moves.size(); }, 1u));
    EXPECT_TRUE(moves[0].resumed);
    EXPECT_FALSE(moves[0].zoneChanged);
    ASSERT_TRUE(moves[0].jump);
    EXPECT_NEAR(moves[0].jump->ms(), 9LL * 3600 * 1000 - 300, 1);

    // Anyone else saying so is not heard; logind, after it, is.
    sendPrepareForSleep(impostor, false);
    sendPrepareForSleep(logind, true);
    ASSERT_TRUE(waitFor(
        "the sleeps seen", [&] { return asleep; }, 2));
    EXPECT_EQ(moves.size(), 1u);

    QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}
