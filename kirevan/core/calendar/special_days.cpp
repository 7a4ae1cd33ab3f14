// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/special_days.h"

#include "core/calendar/year_data_cache.h"

namespace kirevan {
namespace {

// Gives a calendar day its single mark and the name shown for it. specialDayAt() compares the
// day's lunar day with its neighbours' and lets a later test that holds overwrite the mark;
// specialDayName() looks up the text.
constexpr int kAmavasya = 14;
constexpr int kPurnima = 29;

}  // namespace

SpecialDay specialDayAt(std::span<const DayRecord> days, std::span<const int> events, int slot) {
    const int count = static_cast<int>(days.size());
    if (slot < 0 || slot >= count) return SpecialDay::None;
    // Neighbours outside the table count as "no lunar day".
    auto t = [&](int s) { return s >= 0 && s < count ? days[s].tithi : -1; };
    const int today = t(slot), before = t(slot - 1), after = t(slot + 1);

    SpecialDay mark = SpecialDay::None;
    // In 13, 14, 14, 15 only the first 14 is marked, since the second has a 14 before it; in 13,
    // 15 the mark goes to the 13.
    if ((today == kAmavasya && before != kAmavasya) || (today == kAmavasya - 1 && after == kAmavasya + 1))
        mark = SpecialDay::NewMoon;
    // The count wraps from 29 to 0, so a skipped 29 shows as 28 followed by 0.
    if ((today == kPurnima && before != kPurnima) || (today == kPurnima - 1 && after == 0)) mark = SpecialDay::FullMoon;
    if (days[slot].fast > 0) mark = SpecialDay::Ekadasi;
    // A slot past the end of a shorter event list counts as having no event.
    const int event = slot < static_cast<int>(events.size()) ? events[slot] : 0;
    if (event == kKrsnastamiEvent) mark = SpecialDay::Krsnastami;
    if (event == kRadhastamiEvent) mark = SpecialDay::Radhastami;
    return mark;
}

QString specialDayName(SpecialDay day, const StringTables& strings) {
    switch (day) {
        case SpecialDay::NewMoon: return strings.text(Text::NewMoon);
        case SpecialDay::FullMoon: return strings.text(Text::FullMoon);
        case SpecialDay::Ekadasi: return strings.text(Text::Ekadasi);
        case SpecialDay::Krsnastami: return strings.text(Text::Krsnastami);
        case SpecialDay::Radhastami: return strings.text(Text::Radhastami);
        case SpecialDay::None: break;
    }
    return {};
}

}  // namespace kirevan
