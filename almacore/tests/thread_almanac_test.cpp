// SPDX-License-Identifier: GPL-3.0-or-later
// Who owns an almanac: each calling thread its own, made on first use and freed when the
// thread ends; the day loop's helper works on the caller's and makes none.
#include <gtest/gtest.h>

#include <thread>

#include "captured_stdout.h"
#include "thread_almanac.h"
#include "year_computation.h"

namespace almacore {
namespace {

TEST(ThreadAlmanac, EachThreadHasItsOwnUntilItEnds) {
    ThreadAlmanac& mine = threadAlmanac();
    const int before = threadAlmanacCount();
    ThreadAlmanac* theirs = nullptr;
    int during = 0;
    std::thread([&] {
        theirs = &threadAlmanac();
        theirs->globals.glat = 45;
        during = threadAlmanacCount();
    }).join();
    EXPECT_NE(theirs, &mine);
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(threadAlmanacCount(), before);  // freed with its thread
    EXPECT_NE(mine.globals.glat, 45);
}

TEST(ThreadAlmanac, AScopeLendsTheCallersAlmanac) {
    ThreadAlmanac& mine = threadAlmanac();
    const int before = threadAlmanacCount();
    std::thread([&] {
        const ThreadAlmanacScope lent(mine);
        EXPECT_EQ(&threadAlmanac(), &mine);
        EXPECT_EQ(&yearTables(), &mine.tables);
        EXPECT_EQ(&almanacGlobals(), &mine.globals);
    }).join();
    EXPECT_EQ(threadAlmanacCount(), before);

    // The day loop's helper thread likewise: two threads, one almanac.
    test::CapturedStdout quiet;
    calculateYear(1, 2024, 23.42, 88.39, 5.5, 0, 1, 0, 0, 1, 2);
    EXPECT_EQ(threadAlmanacCount(), before);
}

}  // namespace
}  // namespace almacore
