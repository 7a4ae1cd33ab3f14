// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Core tests whose code needs an event loop (network replies, timers) make
// the application object on first use; it lives until the process ends.

#include <QCoreApplication>

namespace kirevan::testing {

inline void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kirevan_core_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

}  // namespace kirevan::testing
