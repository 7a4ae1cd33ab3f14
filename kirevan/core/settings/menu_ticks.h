// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/settings/option_items.h"

namespace kirevan {

// Tick marks of the option items, and whether `CountdownTimer1` is enabled.
// Only commands and the settings loader change them; a menu click alone does
// not.
class MenuTicks {
public:
    // The ticks of an empty settings file.
    MenuTicks();

    bool ticked(Item item) const { return ticks_[index(item)]; }
    // Ticks the item; within a radio group the others lose their tick.
    void tick(Item item);
    void untick(Item item) { ticks_[index(item)] = false; }
    void set(Item item, bool on) { on ? tick(item) : untick(item); }
    void toggle(Item item) { set(item, !ticked(item)); }
    // The ticked item of a group; none when the group has no tick.
    std::optional<Item> tickedIn(RadioGroup group) const;

    bool countdownTimerEnabled() const { return countdownTimerEnabled_; }
    void setCountdownTimerEnabled(bool on) { countdownTimerEnabled_ = on; }

    friend bool operator==(const MenuTicks&, const MenuTicks&) = default;

private:
    static int index(Item item) { return static_cast<int>(item); }
    std::array<bool, kItemCount> ticks_{};
    bool countdownTimerEnabled_ = true;
};

}  // namespace kirevan
