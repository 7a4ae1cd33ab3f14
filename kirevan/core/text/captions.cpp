// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/captions.h"

#include "core/settings/option_items.h"

namespace kirevan {
namespace {

using P = TextProperty;

// Builds the table of English captions and answers lookups in it. The text lives in constant
// arrays whose entries are keyed by form, component and property; english() copies them, together
// with the captions of the option table, into one list of owned strings. text() reads a caption by
// its key, replace() overwrites one in place, and rowsOf() copies out the rows of one form. These
// three scan the same list from the front, so the table must be filled before a lookup can
// succeed, and replace() can change a caption but never add one.
struct Row {
    // Needed in the key because component names repeat between windows: "JvLabel1" is "Kirevan" in
    // TFormAbout and "SUNRISE" in TForm1. It is read as Latin-1, so keep it to plain ASCII.
    const char* form;
    // A window's own title has no separate component, so its row repeats the form name here, as in
    // "TForm3", "TForm3", P::Title.
    const char* component;
    // Lets one component own several captions. "JvTransparentButton1" of TForm2 has a Text row
    // "Save  " and a Hint row "Save your settings", and neither hides the other in a lookup.
    TextProperty property;
    const char* text;
};

// The main form's menus and alerts. The option items' captions come from
// their rows in the option table, so a new option is one row there.
constexpr Row kMainForm[] = {
    {"MainForm", "MyKirevanCalendar1", P::Text, "My Kirevan Calendar"},
    {"MainForm", "ChangeMyLocation1", P::Text, "Change Location"},
    {"MainForm", "TellAFriend1", P::Text, "Tell-A-Friend"},
    {"MainForm", "Settings1", P::Text, "Settings"},
    {"MainForm", "ChangeMyLocation2", P::Text, "Change My Location"},
    {"MainForm", "CalendarSettings1", P::Text, "Calendar Settings"},
    {"MainForm", "KeepCalendarFile1", P::Text, "Keep a Calendar File Up to Date…"},
    {"MainForm", "ReminderSettings1", P::Text, "Reminder Settings"},
    {"MainForm", "ReminderTime30minutes1", P::Text, "Reminder Time"},
    {"MainForm", "ReminderTypePopupSound1", P::Text, "Reminder Type"},
    {"MainForm", "CountdownSound1", P::Text, "Countdown Sound"},
    {"MainForm", "KirevanModeTraining1", P::Text, "Kirevan Mode"},
    {"MainForm", "imeAccuracy1", P::Text, "Time Accuracy"},
    {"MainForm", "imeFormat1", P::Text, "Time Format"},
    {"MainForm", "l1", P::Text, "Language"},
    {"MainForm", "Help1", P::Text, "Help"},
    {"MainForm", "LearnKirevan1", P::Text, "Learn Kirevan"},
    {"MainForm", "ListenToMantras1", P::Text, "Learn The Mantras"},
    {"MainForm", "GetKirevanSupplies1", P::Text, "Get Kirevan Supplies"},
    {"MainForm", "KirevanBooks1", P::Text, "Kirevan Books"},
    {"MainForm", "ProgramUserGuide1", P::Text, "Program User Guide"},
    {"MainForm", "Suggestions1", P::Text, "Suggestions"},
    {"MainForm", "HomePage1", P::Text, "Home Page"},
    {"MainForm", "iKirevanfoiPhone1", P::Text, "iKirevan for iPhone"},
    {"MainForm", "About1", P::Text, "About"},
    {"MainForm", "Exit1", P::Text, "Exit"},
    {"MainForm", "PopupMenu", P::Text, "Kirevan"},  // the menu's side bar
    {"MainForm", "JvDesktopAlert1", P::Text, "Kirevan Reminder"},
    {"MainForm", "CloseButton", P::AccessibleName, "Close"},  // the alerts' sign buttons
    {"MainForm", "MenuButton", P::AccessibleName, "Countdown options"},
};

// The window Kirevan shows where the desktop has no notification area.
constexpr Row kKirevanWindow[] = {
    {"KirevanWindow", "KirevanWindow", P::Title, "Kirevan"},
    {"KirevanWindow", "MenuButton", P::Text, "Menu"},
    {"KirevanWindow", "MenuButton", P::Hint, "All of Kirevan's commands"},
    {"KirevanWindow", "MenuButton", P::AccessibleName, "Kirevan menu"},
};

// The mantras and tutorial window.
constexpr Row kMantras[] = {
    {"TForm3", "TForm3", P::Title, "Kirevan for Linux - Learn The Mantras"},
    {"TForm3", "JvTransparentButton1", P::Text, "Sunrise Mantra"},
    {"TForm3", "JvTransparentButton2", P::Text, "Sunset Mantra"},
    {"TForm3", "JvTransparentButton4", P::Text, "Mahamrtyunja Mantra"},
    {"TForm3", "JvTransparentButton5", P::Text, "Kirevan Tutorial"},
    {"TForm3", "JvTransparentButton3", P::Text, "Close"},
    {"TForm3", "ChooseMedia", P::Text, "Choose Recordings\u2026"},
    {"TForm3", "ChooseSunriseMantra", P::Text, "Sunrise Mantra\u2026"},
    {"TForm3", "ChooseSunsetMantra", P::Text, "Sunset Mantra\u2026"},
    {"TForm3", "ChooseMahamrtyunja", P::Text, "Mahamrtyunja Mantra\u2026"},
    {"TForm3", "ChooseTutorial", P::Text, "Kirevan Tutorial\u2026"},
    {"TForm3", "UseShippedMedia", P::Text, "Forget My Recordings"},
};

// The About window.
constexpr Row kAbout[] = {
    {"TFormAbout", "TFormAbout", P::Title, "About Kirevan"},
    {"TFormAbout", "JvLabel1", P::Text, "Kirevan"},
    {"TFormAbout", "JvLabel2", P::Text, "For Linux"},
    {"TFormAbout", "JvLabel3", P::Text, "Version: 2.0.4"},
    {"TFormAbout", "JvLabel5", P::Text,
     "Kirevan is free software under the GNU GPL, version 3 or later. Place names: GeoNames "
     "(CC BY 4.0) \u00b7 Country names: Debian iso\u2011codes \u00b7 Flags: flag\u2011icons by Panayiotis "
     "Lipiridis (MIT) \u00b7 World map: Natural Earth"},
    {"TFormAbout", "NoticesLabel", P::Text, "Third-party notices"},
    {"TFormAbout", "TimingsLabel", P::Text, "Sunrise and sunset: the classical low-precision solar theory"},
    {"TFormAbout", "TimingsNoteLabel", P::Text,
     "Ceremony times: the Sun's centre on the horizon, without refraction; a few minutes after the sunrise "
     "(before the sunset) a weather service lists."},
    {"TFormAbout", "JvLabel6", P::Text,
     "We've made this software to bring more healing and love to planet earth. If you wish to support "
     "this project further you are welcome to "},
    {"TFormAbout", "JvLabel7", P::Text, "donate a small contribution to its further development."},
    {"TFormAbout", "JvImage2", P::Text, "Donate"},
    {"TFormAbout", "JvImage2", P::Hint, "Open the donation page"},
    {"TFormAbout", "JvLabel4", P::Text, "\u00a9 2010\u20132025 Orvanel"},
};

// The location dialog. The lookup grid's column titles are named by their header items.
constexpr Row kLocationDialog[] = {
    {"TForm2", "TForm2", P::Title, "Kirevan for Linux - Location Settings"},
    {"TForm2", "JvImage1", P::Hint, "Select your location on map"},
    {"TForm2", "JvImage1", P::AccessibleName, "World map"},
    {"TForm2", "JvTransparentButton1", P::Text, "Save  "},
    {"TForm2", "JvTransparentButton1", P::Hint, "Save your settings"},
    {"TForm2", "JvTransparentButton2", P::Text, "Cancel"},
    {"TForm2", "JvTransparentButton2", P::Hint, "Cancel any changes"},
    {"TForm2", "JvGroupBox1", P::Text, " Location settings "},
    {"TForm2", "TabSheet2", P::Text, "Built-in"},
    {"TForm2", "TabSheet1", P::Text, "Custom"},
    {"TForm2", "TabSheet3", P::Text, "Internet"},
    {"TForm2", "CountryLabel2", P::Text, "Country:"},
    {"TForm2", "SiteLabel2", P::Text, "Place:"},
    {"TForm2", "LatitudeLabel2", P::Text, "Latitude:"},
    {"TForm2", "LongitudeLabel2", P::Text, "Longitude:"},
    {"TForm2", "ZoneLabel2", P::Text, "Time zone:"},
    {"TForm2", "JvDBSearchComboBox3", P::Hint, "Select your country"},
    {"TForm2", "JvEdit2", P::Hint, "Select your city or enter name of your location"},
    {"TForm2", "JvValidateEdit9", P::Hint, "Enter latitude degrees (0-75)"},
    {"TForm2", "JvValidateEdit10", P::Hint, "Enter latitude minutes (0-59)"},
    {"TForm2", "JvValidateEdit11", P::Hint, "Enter latitude seconds (0-59)"},
    {"TForm2", "JvComboBox4", P::Hint, "Select your hemisphere (Northern of Southern)"},
    {"TForm2", "JvValidateEdit8", P::Hint, "Enter longitude degrees (0-179)"},
    {"TForm2", "JvValidateEdit13", P::Hint, "Enter longitude minutes (0-59)"},
    {"TForm2", "JvValidateEdit12", P::Hint, "Enter longitude seconds (0-59)"},
    {"TForm2", "JvComboBox5", P::Hint, "Select your hemisphere (Western of Eastern)"},
    {"TForm2", "JvValidateEdit14", P::Hint,
     "Enter your timezone (positive for eastern\n"
     " hemisphere, negative for western, \n"
     "i.e. -6.0 for New York, 3.0 for Moscow)"},
    {"TForm2", "JvCheckBox1", P::Text, "DST is active:"},
    {"TForm2", "JvCheckBox1", P::Hint,
     "Check if your location currently has the daylight savings time active.\n"
     "For printing when DST is active select only months\n"
     "in DST span (i.e. from April to October)"},
    {"TForm2", "BAutoDSTCheckBox", P::Text, "DST from system clock:"},
    {"TForm2", "JvTransparentButton6", P::Text, "Copy to custom  list"},
    {"TForm2", "JvTransparentButton6", P::Hint, "Add this location to your custom list"},
    {"TForm2", "CountryLabel1", P::Text, "Country:"},
    {"TForm2", "SiteLabel1", P::Text, "Place:"},
    {"TForm2", "LatitudeLabel1", P::Text, "Latitude:"},
    {"TForm2", "LongitudeLabel1", P::Text, "Longitude:"},
    {"TForm2", "ZoneLabel1", P::Text, "Time zone:"},
    {"TForm2", "JvDBSearchComboBox1", P::Hint, "Select your country"},
    {"TForm2", "JvEdit1", P::Hint, "Select your city or enter name of your location"},
    {"TForm2", "JvValidateEdit1", P::Hint, "Enter latitude degrees (0-75)"},
    {"TForm2", "JvValidateEdit2", P::Hint, "Enter latitude minutes (0-59)"},
    {"TForm2", "JvValidateEdit6", P::Hint, "Enter latitude seconds (0-59)"},
    {"TForm2", "JvComboBox1", P::Hint, "Select your hemisphere (Northern of Southern)"},
    {"TForm2", "JvValidateEdit3", P::Hint, "Enter longitude degrees (0-179)"},
    {"TForm2", "JvValidateEdit4", P::Hint, "Enter longitude minutes (0-59)"},
    {"TForm2", "JvValidateEdit7", P::Hint, "Enter longitude seconds (0-59)"},
    {"TForm2", "JvComboBox2", P::Hint, "Select your hemisphere (Western of Eastern)"},
    {"TForm2", "JvValidateEdit5", P::Hint,
     "Enter your timezone (positive for eastern\n"
     " hemisphere, negative for western, \n"
     "i.e. -6.0 for New York, 3.0 for Moscow)"},
    {"TForm2", "DSTCheckBox", P::Text, "DST is active:"},
    {"TForm2", "DSTCheckBox", P::Hint,
     "Check if your location currently has the daylight savings time active.\n"
     "For printing when DST is active select only months\n"
     "in DST span (i.e. from April to October)"},
    {"TForm2", "AutoDSTCheckBox", P::Text, "DST from system clock:"},
    {"TForm2", "JvTransparentButton4", P::Text, "Add "},
    {"TForm2", "JvTransparentButton4", P::Hint, "Add current city to your list"},
    {"TForm2", "JvTransparentButton5", P::Text, "Del "},
    {"TForm2", "JvTransparentButton5", P::Hint, "Delete current city from your list"},
    {"TForm2", "LookupEdit", P::Hint, "Enter your search string, i.e. Auroville India"},
    {"TForm2", "JvTransparentButton3", P::Text, "Online Atlas Lookup"},
    {"TForm2", "JvTransparentButton3", P::Hint, "Lookup your location coordinates online"},
    {"TForm2", "JvTransparentButton7", P::Text, "Copy to custom  list"},
    {"TForm2", "JvTransparentButton7", P::Hint, "Add this location to your custom list"},
    // What a screen reader calls the fields that have no caption of their own.
    {"TForm2", "JvEdit2", P::AccessibleName, "Place name"},
    {"TForm2", "JvEdit1", P::AccessibleName, "Place name"},
    {"TForm2", "JvValidateEdit9", P::AccessibleName, "Latitude degrees"},
    {"TForm2", "JvValidateEdit10", P::AccessibleName, "Latitude minutes"},
    {"TForm2", "JvValidateEdit11", P::AccessibleName, "Latitude seconds"},
    {"TForm2", "JvComboBox4", P::AccessibleName, "Latitude hemisphere"},
    {"TForm2", "JvValidateEdit8", P::AccessibleName, "Longitude degrees"},
    {"TForm2", "JvValidateEdit13", P::AccessibleName, "Longitude minutes"},
    {"TForm2", "JvValidateEdit12", P::AccessibleName, "Longitude seconds"},
    {"TForm2", "JvComboBox5", P::AccessibleName, "Longitude hemisphere"},
    {"TForm2", "JvValidateEdit1", P::AccessibleName, "Latitude degrees"},
    {"TForm2", "JvValidateEdit2", P::AccessibleName, "Latitude minutes"},
    {"TForm2", "JvValidateEdit6", P::AccessibleName, "Latitude seconds"},
    {"TForm2", "JvComboBox1", P::AccessibleName, "Latitude hemisphere"},
    {"TForm2", "JvValidateEdit3", P::AccessibleName, "Longitude degrees"},
    {"TForm2", "JvValidateEdit4", P::AccessibleName, "Longitude minutes"},
    {"TForm2", "JvValidateEdit7", P::AccessibleName, "Longitude seconds"},
    {"TForm2", "JvComboBox2", P::AccessibleName, "Longitude hemisphere"},
    {"TForm2", "LookupEdit", P::AccessibleName, "Place to look up"},
    {"TForm2", "LookupGrid", P::AccessibleName, "Places found"},
    {"TForm2", "LookupGridCITY", P::Text, "CITY"},
    {"TForm2", "LookupGridCOUNTRY", P::Text, "COUNTRY"},
    {"TForm2", "LookupGridLAT", P::Text, "LAT"},
    {"TForm2", "LookupGridLON", P::Text, "LON"},
};

// The calendar window; the month and year buttons show the month on display.
constexpr Row kCalendar[] = {
    {"TForm1", "TForm1", P::Title, "Kirevan for Linux - Calendar"},
    {"TForm1", "JvTransparentButton2", P::Hint, "Previous year"},
    {"TForm1", "JvTransparentButton2", P::AccessibleName, "Previous year"},
    {"TForm1", "JvTransparentButton1", P::Hint, "Previous month"},
    {"TForm1", "JvTransparentButton1", P::AccessibleName, "Previous month"},
    {"TForm1", "JvTransparentButton3", P::Hint, "Next month"},
    {"TForm1", "JvTransparentButton3", P::AccessibleName, "Next month"},
    {"TForm1", "JvTransparentButton4", P::Hint, "Next year"},
    {"TForm1", "JvTransparentButton4", P::AccessibleName, "Next year"},
    {"TForm1", "JvArrowButton1", P::Hint, "Current month"},
    {"TForm1", "JvArrowButton2", P::Hint, "Current year"},
    {"TForm1", "JvLabel1", P::Text, "SUNRISE"},
    {"TForm1", "JvLabel2", P::Text, "SUNSET"},
    {"TForm1", "JvTransparentButton5", P::Text, "PRINT MONTH  "},
    {"TForm1", "JvTransparentButton5", P::Hint, "Print calendar for month"},
    {"TForm1", "JvTransparentButton7", P::Text, "E-MAIL MONTH "},
    {"TForm1", "JvTransparentButton7", P::Hint, "E-mail calendar for month to your friend"},
    {"TForm1", "JvTransparentButton6", P::Text, "PRINT YEAR     "},
    {"TForm1", "JvTransparentButton6", P::Hint, "Print calendar for year"},
    {"TForm1", "JvTransparentButton8", P::Text, "E-MAIL YEAR    "},
    {"TForm1", "JvTransparentButton8", P::Hint, "E-mail calendar for year to your friend"},
    {"TForm1", "IcsButton", P::Text, "CALENDAR APP…"},
    {"TForm1", "IcsButton", P::Hint, "Export the ceremony times to your calendar app (an ICS file)"},
    {"TForm1", "PRINTMONTH1", P::Text, "PRINT MONTH"},
    {"TForm1", "EMAILMONTH1", P::Text, "E-MAIL MONTH"},
    {"TForm1", "PRINTYEAR1", P::Text, "PRINT YEAR"},
    {"TForm1", "EMAILYEAR1", P::Text, "E-MAIL YEAR"},
    {"TForm1", "EXPORTICS1", P::Text, "EXPORT TO CALENDAR APP…"},
};

}  // namespace

// Each call builds a new table from the constant rows, so captions changed through replace() in an
// earlier table do not show up in this one. Nothing here checks for a repeated key: a second row
// with the same form, component and property would be stored too, but text() and replace() would
// stop at the first.
CaptionTable CaptionTable::english() {
    CaptionTable t;
    // The main form's fixed rows go in before the option items, which share the form name
    // "MainForm". Should an option ever carry the name of a fixed menu entry, the fixed caption
    // would therefore be the one text() finds.
    for (const Row& r : kMainForm) t.add(r.form, r.component, r.property, QString::fromUtf8(r.text));
    // Option rows bypass add() because it takes zero-terminated names, while these names and
    // captions are handed over as a pointer and a length. Passing the size keeps the conversion
    // inside the item's own characters. Every option gets a Text row and nothing else, so asking
    // this table for an option's Hint finds no row unless a fixed row has that key.
    for (const OptionItem& item : kOptionItems)
        t.rows_.append({QStringLiteral("MainForm"),
                        QString::fromLatin1(item.name.data(), static_cast<qsizetype>(item.name.size())), P::Text,
                        QString::fromUtf8(item.caption.data(), static_cast<qsizetype>(item.caption.size()))});
    // The arrays differ in length and so in type, which is why the parameter is generic. It must
    // stay a reference: taken by value, an array would decay to a pointer and the range-for below
    // would no longer compile. The table is captured by reference too, so the rows land in t and
    // not in a copy.
    const auto addAll = [&t](const auto& rows) {
        for (const Row& r : rows) t.add(r.form, r.component, r.property, QString::fromUtf8(r.text));
    };
    // Each of these five arrays uses a form name of its own, so the order of the calls cannot
    // change which caption a lookup finds. It decides only where the rows stand in the list, and
    // with that how far a scan has to run. A new array needs its own call here, or its captions
    // stay unknown to the table.
    addAll(kKirevanWindow);
    addAll(kMantras);
    addAll(kAbout);
    addAll(kLocationDialog);
    addAll(kCalendar);
    return t;
}

// Appends without looking for an existing row, so keeping keys unique is up to the arrays. The
// names must be non-null, zero-terminated Latin-1; the caption arrives already decoded.
void CaptionTable::add(const char* form, const char* component, TextProperty property, QString text) {
    // The names are converted into strings the row owns. The text was passed by value, so it can
    // be moved into the row instead of being copied again.
    rows_.append({QLatin1String(form), QLatin1String(component), property, std::move(text)});
}

// A linear search for an exact, case-sensitive match of all three key parts. For TForm1,
// "JvLabel2", Text the scan first meets the About window's "For Linux", rejects it by its form,
// and goes on to "SUNSET".
QString CaptionTable::text(const QString& form, const QString& component, TextProperty property) const {
    // The property is compared first because it is a cheap enum test. The form comes last, as long
    // runs of rows share it and it would rule out few of them within a window.
    for (const Caption& c : rows_)
        if (c.property == property && c.component == component && c.form == form) return c.text;
    // An unknown key gives a null string, not an error. A caller that tests only isEmpty() cannot
    // tell it from a row whose caption is empty.
    return {};
}

// Uses the same first-match rule as text(), so after a successful call text() with the same key
// returns the new caption. The result tells whether the key exists, not whether the wording
// differs: replacing a caption with itself also gives true.
bool CaptionTable::replace(const QString& form, const QString& component, TextProperty property, const QString& text) {
    // The loop variable has to be a reference; with a copy the assignment below would be lost at
    // the end of the step.
    for (Caption& c : rows_)
        if (c.property == property && c.component == component && c.form == form) {
            // Only the caption changes. The key and the row's place stay as they were, so the
            // order rowsOf() returns is not disturbed.
            c.text = text;
            return true;
        }
    // No row has this key. The table is left as it was and the text is dropped, so a mistyped name
    // shows only in this result.
    return false;
}

// Returns copies in table order, so editing the result does not alter the table; replace() does
// that. For "KirevanWindow" the built-in table gives four rows: the title, then the text, hint and
// accessible name of "MenuButton".
QList<Caption> CaptionTable::rowsOf(const QString& form) const {
    QList<Caption> out;
    // Only the form is compared, so rows of different properties come out mixed and the caller has
    // to look at each row's property. For "MainForm" the fixed menu rows come first and the option
    // items after them.
    for (const Caption& c : rows_)
        if (c.form == form) out << c;
    // Empty when no row carries that form name, which is also what a misspelled or differently
    // cased name gives.
    return out;
}

}  // namespace kirevan
