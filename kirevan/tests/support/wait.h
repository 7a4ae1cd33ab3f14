// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <functional>

namespace kirevan::testing {

// The one time a test waits for something that should happen. Generous,
// because the sanitizer build on a busy two-core machine is slow; a test that
// passes waits only as long as the thing takes.
inline constexpr int kWaitMs = 20000;

// Runs the event loop until `done` holds or the time is up; false on time-out.
// Tests wait for a positive sign with this rather than sleeping a fixed time.
// Without an application object (a test of threads or files only) it looks
// every 10 ms instead.
inline bool waitUntil(const std::function<bool()>& done, int msecs = kWaitMs) {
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

}  // namespace kirevan::testing
