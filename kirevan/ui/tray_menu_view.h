// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/option_items.h"
#include "core/time/date_time.h"
#include "ui/tray/tray_menu.h"

class QAction;

namespace kirevan {

class AppState;
class CountdownWindow;
struct NextCeremonyState;
struct Services;

// The tray menu as it shows the application state: the place with its
// country's flag, the next times and the time left, the option items'
// ticks, every caption in the language in force. It owns the menu it builds.
class TrayMenuView {
public:
    // The countdown window's own menu holds the ShowSeconds items.
    TrayMenuView(const Services& services, const AppState& app, CountdownWindow& countdown);
    ~TrayMenuView();
    TrayMenuView(const TrayMenuView&) = delete;
    TrayMenuView& operator=(const TrayMenuView&) = delete;

    const TrayMenu& menu() const { return menu_; }
    // The action of an option item, in the tray menu or the countdown window's.
    QAction* optionAction(Item item) const;

    void showTicks();
    void showFlag();
    // The times of `next` as the captions say them at `now`, and the icon's tool tip.
    void showTimes(const NextCeremonyState& next, DateTime now);
    void showCaptions();

private:
    const Services& services_;
    const AppState& app_;
    CountdownWindow& countdown_;
    TrayMenu menu_;
};

}  // namespace kirevan
