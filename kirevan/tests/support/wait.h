// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace kirevan::testing {

// The one time a test waits for something that should happen. Generous,
// because the sanitizer build on a busy two-core machine is slow; a test that
// passes waits only as long as the thing takes.
inline constexpr int kWaitMs = 20000;

// Runs the event loop until `done` holds or the time is up; false on time-out.
// Tests wait for a positive sign with this rather than sleeping a fixed time.
inline bool waitUntil(const std::function<bool()>& done, int msecs = kWaitMs) {
    QDeadlineTimer deadline(msecs);
    QEventLoop loop;
    QTimer wake;
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    wake.start(10);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        loop.exec();
    }
    return true;
}

}  // namespace kirevan::testing
