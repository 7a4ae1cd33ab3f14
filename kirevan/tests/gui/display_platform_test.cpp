// SPDX-License-Identifier: GPL-3.0-or-later
// Which display platform Kirevan asks Qt for: X11 wherever an X server is
// (the alerts keep their corners there), Wayland as the fallback, and never
// a platform whose plugin is missing (Qt would abort).

#include <gtest/gtest.h>

#include "platform/display_platform.h"

using namespace kirevan;

TEST(DisplayPlatform, X11FirstWaylandAsFallbackNeverAMissingPlugin) {
    struct Case {
        const char* what;
        QString asked;
        bool x11, wayland, waylandInstalled;
        QString chosen;
    };
    const Case cases[] = {
        {"X11 session", "", true, false, true, "xcb"},
        {"Wayland session with XWayland", "", true, true, true, "xcb;wayland"},
        {"Wayland session without XWayland", "", false, true, true, "wayland"},
        {"no XWayland and no Wayland plugin", "", false, true, false, ""},
        {"the user's choice comes first", "wayland", true, true, true, "wayland;xcb"},
        {"a missing plugin the user named is passed over", "wayland", true, true, false, "xcb"},
        {"nothing the user named can start", "wayland", false, true, false, ""},
        {"a platform of its own is kept", "offscreen", false, false, true, "offscreen"},
        {"options stay with their platform", "wayland:nodecorations", false, true, true, "wayland:nodecorations"},
    };
    for (const Case& c : cases) {
        const auto installed = [&](const QString& name) { return name == "xcb" || c.waylandInstalled; };
        EXPECT_EQ(chooseDisplayPlatform(c.asked, c.x11, c.wayland, installed), c.chosen) << c.what;
    }
}
