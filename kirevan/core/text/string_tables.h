// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace kirevan {

// The program's messages, named; the value is the index in `VarStr`, which
// language files address.
enum class Text {
    Unused = 0,
    BalloonTitle = 1,
    PleaseWait = 2,
    MyCity = 3,
    Sunrise = 4,
    Sunset = 5,
    NextAt = 6,
    NextIn = 7,
    Hours = 8,
    Minutes = 9,
    WelcomeTitle = 10,
    WelcomeText = 11,
    SunriseStartsNow = 12,
    SunsetStartsNow = 13,
    StartsNow = 14,
    SunriseWillBeIn = 15,
    SunsetWillBeIn = 16,
    StartsIn = 17,
    MinutesAfterNumber = 18,
    NoMoviePlayer = 19,
    ExitQuestion = 20,
    CurrentTime = 21,
    TimeUntil = 22,
    NewVersion = 23,
    NewMoon = 24,
    FullMoon = 25,
    Ekadasi = 26,
    Krsnastami = 27,
    Radhastami = 28,
    AddedToCustomList = 29,
    DeletedFromCustomList = 30,
    CeremonyTime = 31,
    SunriseKirevan = 32,        // a calendar file's event titles
    SunsetKirevan = 33,
    SystemZoneApplies = 34,     // %1 the computer's zone
    SystemZoneOther = 35,       // %1 the location's offset, %2 the computer's zone, %3 its offset
    SystemZoneUnknown = 36,
    ExportToCalendarApp = 37,   // the file dialog's title
    CalendarFiles = 38,         // its file filter
    CalendarFileSaved = 39,     // %1 events, %2 the period, %3 the file
    CalendarFileNotSaved = 40,  // %1 the file, %2 the reason
    NoMantraRecording = 41,     // the mantras window's notice
    ChooseRecording = 42,       // the file dialog's title
    RecordingFiles = 43,        // its file filter, %1 the patterns
    NoCeremoniesSunDoesNotSet = 44,   // %1 the place, %2 the period
    NoCeremoniesSunDoesNotRise = 45,  // %1 the place, %2 the period
    OtherDayTimes = 46,               // what "24:02", "+1" and "-1" in the calendar mean
    CeremonyTimesNote = 47,           // which sunrise the ceremony times are
    MailNotOpened = 48,               // %1 the mail helper's reason
    CalendarPageKept = 49,            // %1 the exported page
    OpenFolder = 50,                  // the button that shows it
    LookupNoConnection = 60,          // the online atlas gave no answer
    LookupFailed = 61,                // it answered with an error, or with nothing readable
};
constexpr int kTextCount = static_cast<int>(Text::LookupFailed) + 1;
constexpr int kTithiCount = 30;

// The main form's two text tables, indexed from 0. A language file may
// replace their entries; these are the built-in English texts.
struct StringTables {
    QStringList VarStr;    // program messages, by Text
    QStringList TithiStr;  // lunar-day names, 0..29

    static StringTables english();

    QString text(Text id) const { return VarStr.value(static_cast<int>(id)); }
    // Out-of-range lunar days give an empty text instead of failing.
    QString tithi(int i) const { return TithiStr.value(i); }
};

}  // namespace kirevan
