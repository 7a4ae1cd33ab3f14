// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/location_keys.h"

#include <variant>

#include "core/settings/settings_store.h"

namespace kirevan {
namespace {

using Field =
    std::variant<int LocationRecord::*, double LocationRecord::*, bool LocationRecord::*, QString LocationRecord::*>;

// Ties a settings key to a member of LocationRecord; the variant's alternative carries the
// member's type. Reading and writing walk the same table, so a new field of a known type needs one
// row, while a new type needs an alternative here and a branch in both visitors.
struct RecordKey {
    const char* key;
    Field field;
};

// One row per stored field, in the order they are written. The degree keys
// carry shifted names: "Min" holds degrees, "Sec" minutes, "Arc" seconds.
const RecordKey kRecordKeys[] = {
    {"LatMin", &LocationRecord::latDegrees},    {"LatSec", &LocationRecord::latMinutes},
    {"LatArc", &LocationRecord::latSeconds},    {"LonMin", &LocationRecord::lonDegrees},
    {"LonSec", &LocationRecord::lonMinutes},    {"LonArc", &LocationRecord::lonSeconds},
    {"Tmz", &LocationRecord::zoneHours},        {"LocationName", &LocationRecord::name},
    {"CountryName", &LocationRecord::country},  {"LatHem", &LocationRecord::latHemisphere},
    {"LonHem", &LocationRecord::lonHemisphere}, {"DST", &LocationRecord::dstActive},
};

// "LatMin" becomes "BLatMin" for the Built-in tab. The other tabs, InternetTab included, share the
// plain keys.
QString keyOf(LocationTab tab, const char* key) {
    return (tab == BuiltInTab ? QStringLiteral("B") : QString()) + QLatin1String(key);
}

}  // namespace

// Fields not set here keep the initial values of LocationRecord.
LocationRecord defaultLocationRecord(LocationTab tab) {
    LocationRecord r;
    if (tab == BuiltInTab) {
        r.name = QStringLiteral("Auroville");
        r.country = QStringLiteral("India");
        r.latDegrees = 12;
        r.lonDegrees = 79;
        r.lonMinutes = 48;
        r.zoneHours = 5.5;
    } else {
        r.name = QStringLiteral("<CUSTOM>");
        r.country = QStringLiteral("Any");
    }
    return r;
}

LocationRecord readLocationRecord(const SettingsStore& store, LocationTab tab, const CountryList& countries,
                                  const QString& fallbackCountry) {
    const LocationRecord defaults = defaultLocationRecord(tab);
    // Each key falls back on its own default, so a partly stored record mixes stored values with
    // the tab's defaults.
    LocationRecord r = defaults;
    for (const RecordKey& k : kRecordKeys) {
        const QString key = keyOf(tab, k.key);
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(r.*member)>;
                // Resolved at compile time for each member type, so only the matching store call
                // is compiled; the last branch takes the strings.
                if constexpr (std::is_same_v<T, int>) r.*member = store.readInteger(key, defaults.*member);
                else if constexpr (std::is_same_v<T, double>) r.*member = store.readFloat(key, defaults.*member);
                else if constexpr (std::is_same_v<T, bool>) r.*member = store.readBool(key, defaults.*member);
                else r.*member = store.readString(key, defaults.*member);
            },
            k.field);
    }
    // The dialog's country list only moves to a country it holds.
    if (countries.indexOfName(r.country) < 0) r.country = fallbackCountry;
    // Comes after all keys are read, so that numbers edited by hand in the settings file are
    // brought into range before use.
    r.clamp();
    return r;
}

// Values are written as they stand, without clamping, which happens on reading. No commit is made
// here, unlike in chooseMantraFile.
void writeLocationRecord(SettingsStore& store, LocationTab tab, const LocationRecord& r) {
    for (const RecordKey& k : kRecordKeys) {
        const QString key = keyOf(tab, k.key);
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(r.*member)>;
                if constexpr (std::is_same_v<T, int>) store.writeInteger(key, r.*member);
                else if constexpr (std::is_same_v<T, double>) store.writeFloat(key, r.*member);
                else if constexpr (std::is_same_v<T, bool>) store.writeBool(key, r.*member);
                else store.writeString(key, r.*member);
            },
            k.field);
    }
}

}  // namespace kirevan
