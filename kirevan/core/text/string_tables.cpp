// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/string_tables.h"

namespace kirevan {

StringTables StringTables::english() {
    StringTables t;
    t.VarStr = {
        "...",
        "Kirevan for Linux",
        "Please wait until calculations are done",
        " MY CITY  >",
        "SUNRISE ",
        "SUNSET  ",
        "Next Kirevan is at:",
        "Next Kirevan in ",
        "hrs ",
        "mins",
        "Welcome to Kirevan for Linux!",
        "Please select your country and then your location from the list. If your location "
        "cannot be found, please adjust coordinates manually. Check your local timezone and DST "
        "settings.Press Save button to store your new settings.",
        "Exact sunrise is starting now",
        "Exact sunset is starting now",
        "Kirevan is going to start now!",
        "Exact sunrise will be in ",
        "Exact sunset will be in ",
        "Kirevan is going to start in ",
        " minutes",
        "Sorry, this feature needs video playback for our movies (WebM), which the GStreamer "
        "plugins provide. Would you like to visit a page that explains how to install them?",
        "Close Kirevan for Linux?",
        "Current time:",
        "Time until Kirevan:",
        "New version is available online. Click here to visit the download site.",
        "New Moon",
        "Full Moon",
        "Ekadasi",
        "Krsnastami",
        "Radhastami",
        "Current location was added to your custom list",
        "Current location was deleted from your custom list",
        "Kirevan Time:",
        "Sunrise Kirevan",
        "Sunset Kirevan",
        "Daylight saving follows this computer's time zone, %1.",
        "Not in use for this location: its time zone (UTC%1) is not this computer's (%2, UTC%3). "
        "The location's DST box applies.",
        "Not in use: this computer's time zone is unknown. The location's DST box applies.",
        "Export to Calendar App",
        "Calendar files (*.ics)",
        "%1 ceremonies of %2 were saved to %3. Open this file with your calendar app to add them.",
        "The calendar file %1 could not be saved: %2",
        "No recording of this mantra is installed: Kirevan comes with a stand-in only. Choose a movie or "
        "sound file of your own under \u201cChoose Recordings\u2026\u201d below; the ceremony plays it too.",
        "Choose a Recording",
        "Movies and sounds (%1)",
        "no sunrise or sunset at %1 in %2: the Sun does not set",
        "no sunrise or sunset at %1 in %2: the Sun does not rise",
        "A time after 24:00 or marked +1 falls on the next day, one marked \u22121 on the day before.",
        "Ceremony times are the moment the Sun's centre crosses the horizon, without refraction: "
        "a few minutes after the sunrise and before the sunset a weather service lists.",
        "No mail program could open a new message with your calendar: %1.",
        "The calendar page is saved as %1; you can attach it to a message yourself.",
        "Open Folder",
        "", "", "", "", "", "", "", "", "",  // 51-59: not in use
        "Sorry, there is a problem with Internet connection",
        "Connection Error",
    };
    t.TithiStr = {
        "K.Pratipat", "K.Dvitiya",  "K.Tritiya",   "K.Caturthi",  "K.Pancami", "K.Sasti",
        "K.Saptami",  "K.Astami",   "K.Navami",    "K.Dasami",    "K.Ekadasi", "K.Dvadasi",
        "K.Trayodasi", "K.Caturdasi", "Amavasya",  "G.Pratipat",  "G.Dvitiya", "G.Tritiya",
        "G.Caturthi", "G.Pancami",  "G.Sasti",     "G.Saptami",   "G.Astami",  "G.Navami",
        "G.Dasami",   "G.Ekadasi",  "G.Dvadasi",   "G.Trayodasi", "G.Caturdasi", "Purnima",
    };
    return t;
}

}  // namespace kirevan
