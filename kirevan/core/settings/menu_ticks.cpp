// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/menu_ticks.h"

namespace kirevan {

// Finds option items in kOptionItems, where a row's position is its Item value, and keeps one tick
// per row. After tick(), a radio group holds that item's tick alone.
std::optional<Item> itemByName(std::string_view name) {
    for (int i = 0; i < kItemCount; ++i)
        if (kOptionItems[i].name == name) return static_cast<Item>(i);
    return std::nullopt;
}

std::optional<Item> itemOfValue(RadioGroup group, int value) {
    for (int i = 0; i < kItemCount; ++i)
        if (kOptionItems[i].group == group && kOptionItems[i].value == value) return static_cast<Item>(i);
    return std::nullopt;
}

MenuTicks::MenuTicks() {
    for (int i = 0; i < kItemCount; ++i) ticks_[i] = kOptionItems[i].ticked;
}

void MenuTicks::tick(Item item) {
    const RadioGroup group = radioGroupOf(item);
    // Items in no group stand alone; without this test, ticking one would clear all the others
    // that have no group.
    if (group != RadioGroup::None)
        for (int i = 0; i < kItemCount; ++i)
            if (kOptionItems[i].group == group) ticks_[i] = false;
    ticks_[index(item)] = true;
}

std::optional<Item> MenuTicks::tickedIn(RadioGroup group) const {
    for (int i = 0; i < kItemCount; ++i)
        if (kOptionItems[i].group == group && ticks_[i]) return static_cast<Item>(i);
    return std::nullopt;
}

}  // namespace kirevan
