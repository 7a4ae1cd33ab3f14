// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <string>
#include <type_traits>

#include "support/test_printers.h"

namespace kirevan::testing {

// The time a test waits for something that should happen, before the
// factor below. A test that passes waits only as long as the thing takes.
inline constexpr int kWaitMs = 20000;

// KIREVAN_TEST_TIMEOUT_FACTOR stretches every wait on a slow machine (a
// sanitizer build on a busy two-core machine: 3); 1 when unset or not a
// positive number.
inline double timeoutFactor() {
    bool ok = false;
    const double factor = qEnvironmentVariable("KIREVAN_TEST_TIMEOUT_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

namespace detail {

// Runs the event loop (or, without an application object, sleeps) in steps
// of 10 ms until `done` holds or `msecs` have passed; whether it held.
template <typename Done>
bool runUntil(Done done, int msecs) {
    QDeadlineTimer deadline(msecs);
    const bool eventLoop = QCoreApplication::instance() != nullptr;
    QEventLoop loop;
    QTimer wake;
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (eventLoop) wake.start(10);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        if (eventLoop) loop.exec();
        else QThread::msleep(10);
    }
    return true;
}

}  // namespace detail

// Waits until `probe()` gives a value `matcher` accepts (a gMock matcher, or
// a value it must equal; true for a condition), at most `msecs` times the
// factor. On time-out the result says what was awaited, for how long, and
// the last value seen:
//
//   ASSERT_TRUE(waitFor("the requests the server had", [&] { return server.requests.size(); }, 2u));
//   ASSERT_TRUE(waitFor("the cache to be idle", [&] { return !cache.busy(); }));
template <typename Probe, typename Matcher = bool>
::testing::AssertionResult waitFor(const std::string& what, Probe probe, Matcher matcher = true, int msecs = kWaitMs) {
    using Value = std::decay_t<decltype(probe())>;
    const ::testing::Matcher<const Value&> accepts = ::testing::SafeMatcherCast<const Value&>(matcher);
    Value last{};
    const int budget = static_cast<int>(msecs * timeoutFactor());
    if (detail::runUntil(
            [&] {
                last = probe();
                return accepts.Matches(last);
            },
            budget))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << QString::number(budget / 1000.0).toStdString() << " s for "
                                         << what << " (" << ::testing::DescribeMatcher<const Value&>(accepts)
                                         << "); last seen: " << ::testing::PrintToString(last);
}

// Lets the event loop run for `msecs`: where a test shows that something
// does not come, or gives a peer time to answer that it cannot see.
inline void runEventsFor(int msecs) {
    detail::runUntil([] { return false; }, msecs);
}

}  // namespace kirevan::testing
