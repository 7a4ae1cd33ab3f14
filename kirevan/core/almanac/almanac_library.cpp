// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/almanac/almanac_library.h"

#include <QDir>

namespace kirevan {

// Loads the almanac library at run time and binds its six entry points to function pointers.
// load() drops any earlier binding first, then ends with all six bound or all null, so isLoaded()
// needs to test only one. calculateYear() calls through its pointer unchecked and therefore needs
// a successful load().
QString AlmanacLibrary::fileName() { return QStringLiteral("libalmacore.so"); }

QString AlmanacLibrary::errorMessage() const { return QStringLiteral("Unable to load %1!\n").arg(fileName()); }

bool AlmanacLibrary::load(const QString& folder) {
    unload();
    detail_.clear();
    // QLibrary adds the platform's prefix and suffix to this bare name.
    library_.setFileName(QDir(folder).absoluteFilePath(QStringLiteral("almacore")));
    if (!library_.load()) {
        detail_ = library_.errorString();
        return false;
    }
    auto bind = [this](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library_.resolve(name));
        if (!fn) detail_ += QStringLiteral("missing entry point %1\n").arg(QLatin1String(name));
        return fn != nullptr;
    };
    bool ok = bind(calculate, "cal_calculate");
    // bind() stands left of && so that it runs even after a failure and detail_ lists every
    // missing name.
    ok = bind(getbasic, "cal_getbasic") && ok;
    ok = bind(getparan, "cal_getparan") && ok;
    ok = bind(getevent, "cal_getevent") && ok;
    ok = bind(panchang, "cal_panchang") && ok;
    ok = bind(moonsun, "cal_moonsun") && ok;
    if (!ok) unload();  // half a library is no library: never call into it
    return ok;
}

void AlmanacLibrary::calculateYear(int year, double latitude, double longitude, double zoneHours) const {
    constexpr int kYears = 1, kTopocentric = 0, kAyanamsaKind = 1, kMuhurtaRule = 0, kDstRule = 0, kEventScheme = 1;
    calculate(kYears, year, latitude, longitude, zoneHours, kTopocentric, kAyanamsaKind, kMuhurtaRule, kDstRule,
              kEventScheme);
}

void AlmanacLibrary::unload() {
    // Cleared before the code is unmapped, so that no pointer outlives it.
    calculate = nullptr;
    getbasic = nullptr;
    getparan = nullptr;
    getevent = nullptr;
    panchang = nullptr;
    moonsun = nullptr;
    if (library_.isLoaded()) library_.unload();
}

}  // namespace kirevan
