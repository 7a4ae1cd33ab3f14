// The soak plays a million clock ticks per place, and each asks the sun
// timing engine about the same few dates again (sixty of them per tick in a
// polar night). So that a year plays in seconds, the soak gets the engine's
// own answers from a memo: the engine is compiled here under another name
// and ComputeSunTimes wraps it. Everything else is the program's code.

#define ComputeSunTimes ComputeSunTimesUnmemoized
#include "core/sun_times.cpp"
#undef ComputeSunTimes

#include <unordered_map>

namespace kirevan {

SunTimes ComputeSunTimes(int day, int month, int year, double timeZone, double longitude, double latitude,
                         int timeAccuracy) {
    // By date; a different place or zone for that date replaces the entry.
    struct Entry {
        bool filled = false;
        double timeZone = 0, longitude = 0, latitude = 0;
        int timeAccuracy = 0;
        SunTimes times{};
    };
    static std::unordered_map<int, Entry> memo;
    Entry& e = memo[year * 10000 + month * 100 + day];
    if (!e.filled || e.timeZone != timeZone || e.longitude != longitude || e.latitude != latitude ||
        e.timeAccuracy != timeAccuracy)
        e = {true, timeZone, longitude, latitude, timeAccuracy,
             ComputeSunTimesUnmemoized(day, month, year, timeZone, longitude, latitude, timeAccuracy)};
    return e.times;
}

}  // namespace kirevan
