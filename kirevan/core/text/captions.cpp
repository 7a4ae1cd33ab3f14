// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/captions.h"

#include "core/settings/option_items.h"

namespace kirevan {
namespace {

using P = TextProperty;

struct Row {
    const char* form;
    const char* component;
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
};

// The window Kirevan shows where the desktop has no notification area.
constexpr Row kKirevanWindow[] = {
    {"KirevanWindow", "KirevanWindow", P::Title, "Kirevan"},
    {"KirevanWindow", "MenuButton", P::Text, "Menu"},
    {"KirevanWindow", "MenuButton", P::Hint, "All of Kirevan's commands"},
};

// The mantras and tutorial window.
constexpr Row kMantras[] = {
    {"TForm3", "TForm3", P::Title, "Kirevan for Linux - Learn The Mantras"},
    {"TForm3", "JvTransparentButton1", P::Text, "Sunrise Mantra"},
    {"TForm3", "JvTransparentButton2", P::Text, "Sunset Mantra"},
    {"TForm3", "JvTransparentButton4", P::Text, "Mahamrtyunja Mantra"},
    {"TForm3", "JvTransparentButton5", P::Text, "Kirevan Tutorial"},
    {"TForm3", "JvTransparentButton3", P::Text, "Close"},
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
    {"TFormAbout", "JvLabel6", P::Text,
     "We've made this software to bring more healing and love to planet earth. If you wish to support "
     "this project further you are welcome to "},
    {"TFormAbout", "JvLabel7", P::Text, "donate a small contribution to its further development."},
    {"TFormAbout", "JvImage2", P::Text, "Donate"},
    {"TFormAbout", "JvImage2", P::Hint, "Open the donation page"},
    {"TFormAbout", "JvLabel4", P::Text, "\u00a9 2010\u20132025 Orvanel"},
};

}  // namespace

CaptionTable CaptionTable::english() {
    CaptionTable t;
    for (const Row& r : kMainForm) t.add(r.form, r.component, r.property, QString::fromUtf8(r.text));
    for (const OptionItem& item : kOptionItems)
        t.rows_.append({QStringLiteral("MainForm"),
                        QString::fromLatin1(item.name.data(), static_cast<qsizetype>(item.name.size())),
                        P::Text,
                        QString::fromUtf8(item.caption.data(), static_cast<qsizetype>(item.caption.size()))});
    const auto addAll = [&t](const auto& rows) {
        for (const Row& r : rows) t.add(r.form, r.component, r.property, QString::fromUtf8(r.text));
    };
    addAll(kKirevanWindow);
    addAll(kMantras);
    addAll(kAbout);
    return t;
}

void CaptionTable::add(const char* form, const char* component, TextProperty property, QString text) {
    rows_.append({QLatin1String(form), QLatin1String(component), property, std::move(text)});
}

QString CaptionTable::text(const QString& form, const QString& component, TextProperty property) const {
    for (const Caption& c : rows_)
        if (c.property == property && c.component == component && c.form == form) return c.text;
    return {};
}

bool CaptionTable::replace(const QString& form, const QString& component, TextProperty property,
                           const QString& text) {
    for (Caption& c : rows_)
        if (c.property == property && c.component == component && c.form == form) {
            c.text = text;
            return true;
        }
    return false;
}

QList<Caption> CaptionTable::rowsOf(const QString& form) const {
    QList<Caption> out;
    for (const Caption& c : rows_)
        if (c.form == form) out << c;
    return out;
}

}  // namespace kirevan
