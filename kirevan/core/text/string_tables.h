// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace kirevan {

// The program's messages, one row each: the name, the index in `VarStr`
// (what language files address, so a row never changes its number and new
// rows go at the end) and the built-in English text. English.xml is made
// from these rows by scripts/update-language-files.sh.
#define KIREVAN_TEXTS(X)                                                                                             \
    X(Unused, 0, "...")                                                                                              \
    X(BalloonTitle, 1, "Kirevan for Linux")                                                                          \
    X(PleaseWait, 2, "Please wait until calculations are done")                                                      \
    X(MyCity, 3, " MY CITY  >")                                                                                      \
    X(Sunrise, 4, "SUNRISE ")                                                                                        \
    X(Sunset, 5, "SUNSET  ")                                                                                         \
    X(NextAt, 6, "Next Kirevan is at:")                                                                              \
    X(NextIn, 7, "Next Kirevan in ")                                                                                 \
    X(Hours, 8, "hrs ")                                                                                              \
    X(Minutes, 9, "mins")                                                                                            \
    X(WelcomeTitle, 10, "Welcome to Kirevan for Linux!")                                                             \
    X(WelcomeText, 11,                                                                                               \
      "Please select your country and then your location from the list. If your location "                           \
      "cannot be found, please adjust coordinates manually. Check your local timezone and DST "                      \
      "settings.Press Save button to store your new settings.")                                                      \
    X(SunriseStartsNow, 12, "Exact sunrise is starting now")                                                         \
    X(SunsetStartsNow, 13, "Exact sunset is starting now")                                                           \
    X(StartsNow, 14, "Kirevan is going to start now!")                                                               \
    X(SunriseWillBeIn, 15, "Exact sunrise will be in ")                                                              \
    X(SunsetWillBeIn, 16, "Exact sunset will be in ")                                                                \
    X(StartsIn, 17, "Kirevan is going to start in ")                                                                 \
    X(MinutesAfterNumber, 18, " minutes")                                                                            \
    X(NoMoviePlayer, 19,                                                                                             \
      "Sorry, this feature needs video playback for our movies (WebM), which the GStreamer "                         \
      "plugins provide. Would you like to visit a page that explains how to install them?")                          \
    X(ExitQuestion, 20, "Close Kirevan for Linux?")                                                                  \
    X(CurrentTime, 21, "Current time:")                                                                              \
    X(TimeUntil, 22, "Time until Kirevan:")                                                                          \
    X(NewVersion, 23, "New version is available online. Click here to visit the download site.")                     \
    X(NewMoon, 24, "New Moon")                                                                                       \
    X(FullMoon, 25, "Full Moon")                                                                                     \
    X(Ekadasi, 26, "Ekadasi")                                                                                        \
    X(Krsnastami, 27, "Krsnastami")                                                                                  \
    X(Radhastami, 28, "Radhastami")                                                                                  \
    X(AddedToCustomList, 29, "Current location was added to your custom list")                                       \
    X(DeletedFromCustomList, 30, "Current location was deleted from your custom list")                               \
    X(CeremonyTime, 31, "Kirevan Time:")                                                                             \
    X(SunriseKirevan, 32, "Sunrise Kirevan") /* a calendar file's event titles */                                    \
    X(SunsetKirevan, 33, "Sunset Kirevan")                                                                           \
    X(SystemZoneApplies, 34, "Daylight saving follows this computer's time zone, %1.") /* %1 the computer's zone */  \
    /* %1 the location's offset, %2 the computer's zone, %3 its offset */                                            \
    X(SystemZoneOther, 35,                                                                                           \
      "Not in use for this location: its time zone (UTC%1) is not this computer's (%2, UTC%3). "                     \
      "The location's DST box applies.")                                                                             \
    X(SystemZoneUnknown, 36, "Not in use: this computer's time zone is unknown. The location's DST box applies.")    \
    X(ExportToCalendarApp, 37, "Export to Calendar App") /* the file dialog's title */                               \
    X(CalendarFiles, 38, "Calendar files (*.ics)")       /* its file filter */                                       \
    /* %1 events, %2 the period, %3 the file */                                                                      \
    X(CalendarFileSaved, 39,                                                                                         \
      "%1 ceremonies of %2 were saved to %3. Open this file with your calendar app to add them.")                    \
    X(CalendarFileNotSaved, 40, "The calendar file %1 could not be saved: %2") /* %1 the file, %2 the reason */      \
    /* the mantras window's notice */                                                                                \
    X(NoMantraRecording, 41,                                                                                         \
      "No recording of this mantra is installed: Kirevan comes with a stand-in only. Choose a "                      \
      "movie or sound file of your own under \u201cChoose Recordings\u2026\u201d below; the "                        \
      "ceremony plays it too.")                                                                                      \
    X(ChooseRecording, 42, "Choose a Recording")    /* the file dialog's title */                                    \
    X(RecordingFiles, 43, "Movies and sounds (%1)") /* its file filter, %1 the patterns */                           \
    /* %1 the place, %2 the period */                                                                                \
    X(NoCeremoniesSunDoesNotSet, 44, "no sunrise or sunset at %1 in %2: the Sun does not set")                       \
    /* %1 the place, %2 the period */                                                                                \
    X(NoCeremoniesSunDoesNotRise, 45, "no sunrise or sunset at %1 in %2: the Sun does not rise")                     \
    /* what "24:02", "+1" and "-1" in the calendar mean */                                                           \
    X(OtherDayTimes, 46,                                                                                             \
      "A time after 24:00 or marked +1 falls on the next day, one marked \u22121 on the day "                        \
      "before.")                                                                                                     \
    /* which sunrise the ceremony times are */                                                                       \
    X(CeremonyTimesNote, 47,                                                                                         \
      "Ceremony times are the moment the Sun's centre crosses the horizon, without refraction: "                     \
      "a few minutes after the sunrise and before the sunset a weather service lists.")                              \
    /* %1 the mail helper's reason */                                                                                \
    X(MailNotOpened, 48, "No mail program could open a new message with your calendar: %1.")                         \
    /* %1 the exported page */                                                                                       \
    X(CalendarPageKept, 49, "The calendar page is saved as %1; you can attach it to a message yourself.")            \
    X(OpenFolder, 50, "Open Folder")                         /* the button that shows it */                          \
    X(ExportFileNotOpened, 51, "Error opening export file")  /* the calendar page's file could not be opened */      \
    X(ExportFileNotWritten, 52, "Error writing export file") /* nor written whole */                                 \
    /* %1 its time: a ceremony the computer slept through */                                                         \
    X(MissedSunrise, 53, "The sunrise at %1 passed while the computer slept or its clock was changed.")              \
    X(MissedSunset, 54, "The sunset at %1 passed while the computer slept or its clock was changed.")                \
    X(LanguageFileNotFound, 55, "File not found: %1")           /* %1 the language file */                           \
    X(LanguageFileBroken, 56, "Error in the language file: %1") /* %1 the language file */                           \
    X(PrintingFailedCaption, 57, "Printing failed")             /* the calendar's printer could not be painted on */ \
    X(PrintingFailed, 58, "Error")                                                                                   \
    X(MailHelperStopped, 59, "%1 stopped unexpectedly")        /* %1 the mail helper */                              \
    X(MailHelperExitCode, 60, "%1 ended with exit code %2")    /* %1 the mail helper, %2 its exit code */            \
    X(MailHelperNotStarted, 61, "%1 could not be started: %2") /* %1 the mail helper, %2 why */                      \
    /* the online atlas gave no answer */                                                                            \
    X(LookupNoConnection, 62, "Sorry, there is a problem with Internet connection")                                  \
    /* it answered with an error, or with nothing readable */                                                        \
    X(LookupFailed, 63, "Connection Error")                                                                          \
    /* a day of the calendar as a screen reader says it: %1 the date, %2 the sunrise, %3 the sunset */               \
    X(DayCellName, 64, "%1: sunrise %2, sunset %3")                                                                  \
    /* the map's marker for a screen reader: %1 the coordinates ("27.7 N, 85.3 E"), %2 the place */                  \
    X(MapMarkerAt, 65, "Marker at %1, %2")                                                                           \
    X(MapNoMarker, 66, "No place marked") /* the map shows no marker */                                              \
    /* %1 the settings file, %2 why it cannot be read */                                                             \
    X(SettingsFileUnreadable, 67,                                                                                    \
      "The settings file %1 cannot be read: %2. Kirevan uses its default settings and leaves the file as it is.")    \
    /* %1 the settings file, %2 the copy of it as it was */                                                          \
    X(SettingsFileRepaired, 68,                                                                                      \
      "Some lines of the settings file %1 could not be read. Kirevan keeps the settings it could read and saves "    \
      "them from now on; the file as it was is kept as %2.")                                                         \
    /* %1 the settings file */                                                                                       \
    X(SettingsFileRepairedNoCopy, 69,                                                                                \
      "Some lines of the settings file %1 could not be read. Kirevan keeps the settings it could read.")             \
    /* kirevan-cli stored a place, but the running tray did not confirm that it took it up */                        \
    X(ReloadNotTaken, 70,                                                                                            \
      "the new place is stored, but the running Kirevan did not confirm that it took it up; it shows the place at "  \
      "its next start")                                                                                              \
    /* the calendar file's options: the dialog's title, its periods (%1 the month or year shown) */                  \
    X(CalendarFileOptions, 71, "Calendar File")                                                                      \
    X(PeriodMonthShown, 72, "The month shown (%1)")                                                                  \
    X(PeriodYearShown, 73, "The year shown (%1)")                                                                    \
    X(PeriodFromTo, 74, "From")                                                                                      \
    X(PeriodTo, 75, "to")                                                                                            \
    X(PeriodNextDays, 76, "From today on, days:")                                                                    \
    X(AlarmMinutesBefore, 77, "Reminder, minutes before (0: none):")                                                 \
    X(EventMinutes, 78, "Length of each event, minutes:")                                                            \
    X(WhichCeremonies, 79, "Ceremonies:")                                                                            \
    X(BothCeremonies, 80, "Sunrise and sunset")                                                                      \
    X(SunriseOnly, 81, "Sunrise only")                                                                               \
    X(SunsetOnly, 82, "Sunset only")                                                                                 \
    X(CalendarNameLabel, 83, "Calendar name:")                                                                       \
    /* the file kept up to date: its dialog's title and what it does */                                              \
    X(KeptFileTitle, 84, "Keep a Calendar File Up to Date")                                                          \
    X(KeptFileExplained, 85,                                                                                         \
      "Kirevan rewrites this file once a day and whenever the place or these options change, with "                  \
      "the ceremonies from today to 400 days ahead. Subscribe to it in your calendar app, or keep "                  \
      "it in a folder that Nextcloud or Syncthing carries to your phone.")                                           \
    X(KeptFileChoose, 86, "Choose File…")                                                                            \
    X(KeptFileNone, 87, "No calendar file is kept up to date.")                                                      \
    X(KeptFileWritten, 88, "Last written %1.")            /* %1 when */                                              \
    X(KeptFileFailed, 89, "Could not write it at %1: %2") /* %1 when, %2 why */                                      \
    X(KeptFileStop, 90, "Stop Keeping It")                                                                           \
    X(KeptFileNotYet, 91, "Not written yet.")                                                                        \
    X(AsTheTraysReminder, 92, "As the tray's reminder") /* the kept file's alarm, when it follows the tray's */

enum class Text {
#define KIREVAN_TEXT_ENUMERATOR(id, index, english) id = index,
    KIREVAN_TEXTS(KIREVAN_TEXT_ENUMERATOR)
#undef KIREVAN_TEXT_ENUMERATOR
        Count  // one past the last row: the size of VarStr
};
constexpr int kTextCount = static_cast<int>(Text::Count);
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
