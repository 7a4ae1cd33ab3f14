// SPDX-License-Identifier: GPL-3.0-or-later
// The per-day event list.
#include <gtest/gtest.h>

#include "list2.h"

namespace almacore {
namespace {

// Positions count from 1 at the newest entry: after adding 44 and then 29, position 1 reads 29 and
// position 2 reads 44. Positions 0, -1 and 3, one past the count, read as 0, as does position 1 of
// an empty list.
TEST(List2, ReadsBackFromTheLastAddedByPosition) {
    List2 list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem(1), 0);
    list.Add(44);
    list.Add(29);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1), 29);
    EXPECT_EQ(list.GetItem(2), 44);
    for (int position : {3, 0, -1}) EXPECT_EQ(list.GetItem(position), 0) << position;
    EXPECT_TRUE(list.HasItem(44));
    EXPECT_FALSE(list.HasItem(43));
}

TEST(List2, EraseRemovesEveryCopyAndKeepsTheOrderOfTheRest) {
    List2 list;
    // Code 1 is added first, in the middle and last, so Erase must remove it at both ends and
    // between 80 and 166.
    for (int code : {1, 80, 1, 166, 1}) list.Add(code);
    list.Erase(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1), 166);
    EXPECT_EQ(list.GetItem(2), 80);
    EXPECT_FALSE(list.HasItem(1));
    list.Erase(7);  // absent: nothing changes
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem(1), 0);
    list.Add(3);  // usable again after emptying
    EXPECT_EQ(list.GetItem(1), 3);
}

}  // namespace
}  // namespace almacore
