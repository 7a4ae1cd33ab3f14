// The soak plays a million clock ticks per place, and each asks the sun
// timing engine about the same few dates again (sixty of them per tick in a
// polar night). So that a year plays in seconds, the soak gets the engine's
// own answers from a memo: the engine is compiled here under another name
// and ComputeSunTimes wraps it. Everything else is the program's code.

#define ComputeSunTimes ComputeSunTimesUnmemoized
#include "core/sun_times.cpp"
#undef ComputeSunTimes

#include <map>
#include <tuple>

namespace kirevan {

SunTimes ComputeSunTimes(int day, int month, int year, double timeZone, double longitude, double latitude,
                         int timeAccuracy) {
    using Key = std::tuple<int, int, int, double, double, double, int>;
    static std::map<Key, SunTimes> memo;
    const Key key{day, month, year, timeZone, longitude, latitude, timeAccuracy};
    auto it = memo.find(key);
    if (it == memo.end())
        it = memo.emplace(key, ComputeSunTimesUnmemoized(day, month, year, timeZone, longitude, latitude,
                                                         timeAccuracy))
                 .first;
    return it->second;
}

}  // namespace kirevan
