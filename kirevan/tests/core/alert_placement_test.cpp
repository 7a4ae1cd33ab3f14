// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock/alert_placement.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

using namespace kirevan;

namespace {

const QRect kScreen(0, 0, 1280, 1024);
const QSize kCountdown(450, 220);
const QSize kReminder(500, 200);

// The mantras window centred on `screen`, with its title bar and frame.
QRect mantrasFrame(const QRect& screen) {
    QRect frame(0, 0, 767, 526);
    frame.moveCenter(screen.center());
    return frame;
}

// The countdown, then the reminder, each placed clear of what shows already.
QList<QRect> stack(const QRect& screen, AlertCorner corner, QList<QRect> taken) {
    QList<QRect> placed;
    for (const QSize& size : {kCountdown, kReminder}) {
        const QRect place = placeAlert(screen, corner, size, taken);
        placed << place;
        taken << place;
    }
    return placed;
}

}  // namespace

TEST(AlertPlacement, TheCornerIsAwayFromTheNotificationArea) {
    struct Case {
        const char* name;
        QRect icon;
        AlertCorner corner;
    } cases[] = {
        {"place unknown: the design's", QRect(), AlertCorner::TopRight},
        {"panel at the top right", QRect(1180, 4, 24, 24), AlertCorner::BottomRight},
        {"panel at the top left", QRect(10, 4, 24, 24), AlertCorner::BottomRight},
        {"panel at the bottom", QRect(1200, 996, 24, 24), AlertCorner::TopRight},
    };
    for (const Case& c : cases) EXPECT_EQ(alertCorner(kScreen, c.icon), c.corner) << c.name;
}

TEST(AlertPlacement, AlertsStackDownOrUpFromTheirCorner) {
    // Alone, the countdown has the place it was designed for: left at the
    // screen's width - 480, top 30.
    EXPECT_EQ(stack(kScreen, AlertCorner::TopRight, {}),
              (QList<QRect>{QRect(800, 30, 450, 220), QRect(750, 260, 500, 200)}));
    EXPECT_EQ(stack(kScreen, AlertCorner::BottomRight, {}),
              (QList<QRect>{QRect(800, 774, 450, 220), QRect(750, 564, 500, 200)}));
    // A screen whose room starts below a panel.
    const QRect belowPanel(0, 32, 1280, 992);
    EXPECT_EQ(placeAlert(belowPanel, AlertCorner::TopRight, kCountdown, {}), QRect(800, 62, 450, 220));
}

TEST(AlertPlacement, AlertsKeepOffTheMantrasWindowAndEachOther) {
    for (const QRect& screen : {kScreen, QRect(0, 0, 1920, 1080), QRect(0, 0, 1280, 1024).translated(1920, 0)}) {
        for (AlertCorner corner : {AlertCorner::TopRight, AlertCorner::BottomRight}) {
            const QRect mantras = mantrasFrame(screen);
            const QList<QRect> placed = stack(screen, corner, {mantras});
            for (const QRect& alert : placed) {
                EXPECT_TRUE(screen.contains(alert)) << alert;
                EXPECT_FALSE(alert.intersects(mantras)) << alert << " on " << screen;
            }
            EXPECT_FALSE(placed[0].intersects(placed[1])) << placed[0] << placed[1];
        }
    }
    // On 1280 x 1024 the designed places cover the window's title bar and
    // its middle; the countdown stays in its corner just above the window,
    // the reminder goes beside it.
    EXPECT_EQ(stack(kScreen, AlertCorner::TopRight, {mantrasFrame(kScreen)}),
              (QList<QRect>{QRect(800, 19, 450, 220), QRect(290, 30, 500, 200)}));
}

TEST(AlertPlacement, WithNoFreePlaceAnAlertCoversTheLeastItCan) {
    // 1024 x 768 has no room beside the mantras window for either alert.
    const QRect small(0, 0, 1024, 768);
    const QRect mantras = mantrasFrame(small);
    const QRect countdown = placeAlert(small, AlertCorner::TopRight, kCountdown, {mantras});
    EXPECT_TRUE(small.contains(countdown));
    const QRect designed(544, 30, 450, 220);
    const auto area = [](const QRect& r) { return r.width() * r.height(); };
    EXPECT_LT(area(countdown.intersected(mantras)), area(designed.intersected(mantras)));
    // Nothing at all but the screen: the corner.
    EXPECT_EQ(placeAlert(QRect(0, 0, 400, 200), AlertCorner::TopRight, kCountdown, {}).topLeft(),
              QPoint(400 - 30 - 450, 30));
}
