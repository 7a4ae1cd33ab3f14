// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's animation runs where the picture is drawn by us (an XEmbed
// tray) and stands still where a StatusNotifierItem host would re-read every
// frame over D-Bus.

#include <gtest/gtest.h>

#include <QDir>

#include "support/fakes.h"
#include "support/simulated_time.h"
#include "ui/tray/icon_animation.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

class HostedTrayIcon : public FakeTrayIcon {
public:
    bool isStatusNotifierItem() const override { return statusNotifier; }
    bool statusNotifier = false;
};

}  // namespace

TEST(IconAnimation, RunsOnAnXEmbedTrayAndStandsStillOnAStatusNotifierHost) {
    ManualClock clock;
    SimulatedTime time(clock);
    HostedTrayIcon tray;
    IconAnimation animation(tray, time, QDir(KIREVAN_SOURCE_DIR).filePath(QStringLiteral("data/Gfx/Icons/anim")));
    animation.run(true);

    const int before = tray.iconChanges;
    time.advance(IconAnimation::kFrameMs * IconAnimation::kFrames);
    EXPECT_EQ(tray.iconChanges - before, IconAnimation::kFrames) << "a frame every tick";

    // The host appears mid-loop: the first frame once, then nothing.
    time.advance(IconAnimation::kFrameMs * 3);
    tray.statusNotifier = true;
    const int atHost = tray.iconChanges;
    time.advance(60 * 1000);
    EXPECT_EQ(tray.iconChanges - atHost, 1) << "back to the first frame, then still";

    // The host goes (an XEmbed tray takes over): the loop runs again.
    tray.statusNotifier = false;
    const int afterHost = tray.iconChanges;
    time.advance(IconAnimation::kFrameMs * 4);
    EXPECT_EQ(tray.iconChanges - afterHost, 4);
}
