// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLibrary>
#include <QString>

#include <almacore.h>

namespace kirevan {

// The almanac library, loaded at run time from the program's folder and
// bound by export name. When it cannot be loaded the program runs on
// without year tables and never calls an entry point.
class AlmanacLibrary {
public:
    using CalculateFn = decltype(&cal_calculate);
    using GetBasicFn = decltype(&cal_getbasic);
    using GetParanFn = decltype(&cal_getparan);
    using GetEventFn = decltype(&cal_getevent);
    using PanchangFn = decltype(&cal_panchang);
    using MoonSunFn = decltype(&cal_moonsun);

    // Loads "almacore" from `folder`; false (with errorMessage()) on failure.
    bool load(const QString& folder);
    void unload();
    bool isLoaded() const { return calculate != nullptr; }
    // The message the user sees when loading failed.
    QString errorMessage() const;
    // What the loader reported, for the console.
    QString detail() const { return detail_; }
    // Computes one year as the tray program's year tables want it: geocentric,
    // ayanamsa kind 1, muhurta rule 0, event scheme 1, and no daylight-saving
    // rule, since `zoneHours` already holds the daylight-saving hour.
    void calculateYear(int year, double latitude, double longitude, double zoneHours) const;

    // The platform's file name of the library.
    static QString fileName();

    CalculateFn calculate = nullptr;
    GetBasicFn getbasic = nullptr;
    GetParanFn getparan = nullptr;
    GetEventFn getevent = nullptr;
    PanchangFn panchang = nullptr;
    MoonSunFn moonsun = nullptr;

private:
    QLibrary library_;
    QString detail_;
};

}  // namespace kirevan
