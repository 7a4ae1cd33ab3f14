// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/tray_menu.h"

#include <QActionGroup>
#include <QDir>
#include <map>

#include "core/settings/menu_ticks.h"
#include "core/text/language_list.h"
#include "ui/tray/bar_menu.h"

namespace kirevan {
namespace {

// Builds the tray's menu tree from top to bottom: the order of calls in buildTrayMenu() is the
// order on screen. Builder makes the actions and submenus and writes the option and language
// actions straight into the TrayMenu it holds by reference, while buildTrayMenu() stores the other
// named items itself. Items start with empty text and are told apart by objectName; only the
// language items get a caption here. The two methods at the end search and tick the finished
// language list.
class Builder {
public:
    Builder(QString iconFolder, TrayMenu& menu) : icons_(std::move(iconFolder)), menu_(menu) {}

    QAction* item(QMenu* menu, const char* name, const char* icon = nullptr) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        if (icon) a->setIcon(iconNamed(icon));
        return a;
    }

    // An option item, ticked as an empty settings file has it. Radio look
    // without Qt enforcing the choice: the commands own the ticks.
    void option(QMenu* menu, Item which) {
        // The temporary string gives item() a null-terminated name. It lives until the call
        // returns, which is long enough because the object name is a copy.
        QAction* a = item(menu, std::string(itemName(which)).c_str());
        a->setCheckable(true);
        a->setChecked(MenuTicks().ticked(which));
        if (const RadioGroup g = radioGroupOf(which); g != RadioGroup::None) {
            // Indexing the map inserts a null pointer for a group not met before, and the
            // reference puts the new group into the map. Later items of the same group then join
            // it, whichever menu they are in.
            QActionGroup*& group = groups_[g];
            if (!group) {
                group = new QActionGroup(menu);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(a);
        }
        menu_.options[static_cast<int>(which)] = a;
    }

    // The option items shown at `place`, in the order of their rows.
    void options(QMenu* menu, MenuPlace place) {
        for (int i = 0; i < kItemCount; ++i)
            if (kOptionItems[i].place == place) option(menu, static_cast<Item>(i));
    }

    // A language's item, named after its file as the inherited items were
    // ("Deutsch1"), captioned in its own language whatever is in force.
    void language(QMenu* menu, const LanguageChoice& choice) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(choice.id + QLatin1Char('1'));
        // Qt takes a single & in an action's text as a shortcut mark, so "A & B" is stored as "A
        // && B" to be shown as written. The caption is copied first because replace() changes its
        // string in place.
        a->setText(QString(choice.caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        // The id is kept without the "1" of the object name, since TrayMenu::language() compares
        // it with the plain id.
        a->setData(choice.id);
        a->setCheckable(true);
        if (!languages_) {
            languages_ = new QActionGroup(menu);
            languages_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        languages_->addAction(a);
        menu_.languages << a;
    }

    QMenu* submenu(QMenu* parent, const char* name, const char* icon = nullptr) {
        QMenu* m = parent->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        if (icon) m->menuAction()->setIcon(iconNamed(icon));
        return m;
    }

    void separator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); }

private:
    QIcon iconNamed(const char* base) const {
        QIcon icon;
        // Each icon comes as two files, so "web" loads web-16.png and web-32.png, and QIcon picks
        // the one that suits the size to be drawn.
        for (int size : {16, 32})
            icon.addFile(QDir(icons_).absoluteFilePath(QStringLiteral("%1-%2.png").arg(QLatin1String(base)).arg(size)));
        return icon;
    }

    QString icons_;
    TrayMenu& menu_;
    // Needed only while building: the groups are children of the menu that held their first item,
    // so they outlive the Builder.
    std::map<RadioGroup, QActionGroup*> groups_;
    QActionGroup* languages_ = nullptr;
};

}  // namespace

TrayMenu buildTrayMenu(const QString& iconFolder, const QList<LanguageChoice>& languages, QWidget* parent) {
    TrayMenu t;
    Builder b(iconFolder, t);
    // With a null parent nothing in Qt owns this menu, so whoever receives the TrayMenu has to
    // delete it. Its submenus, actions and groups go with it.
    auto* menu = new BarMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    t.PopupMenu = menu;

    t.MYCITY = b.item(menu, "MYCITY");
    t.SUNRISE = b.item(menu, "SUNRISE", "sunrise");
    t.SUNSET = b.item(menu, "SUNSET", "sunset");
    menu->setToolTipsVisible(true);  // the time items say which sunrise they are
    b.separator(menu, "N2");
    t.MyKirevanCalendar1 = b.item(menu, "MyKirevanCalendar1", "calendar");
    menu->setDefaultAction(t.MyKirevanCalendar1);
    t.ChangeMyLocation1 = b.item(menu, "ChangeMyLocation1", "location");
    t.NEXTKIREVAN = b.item(menu, "NEXTKIREVAN", "clock");
    b.separator(menu, "N1");
    t.TellAFriend1 = b.item(menu, "TellAFriend1", "web");

    // The option items take their places from their rows.
    QMenu* settings = b.submenu(menu, "Settings1");
    t.ChangeMyLocation2 = b.item(settings, "ChangeMyLocation2", "location");
    b.options(settings, MenuPlace::SettingsTop);
    settings->setToolTipsVisible(true);  // daylight saving's item says whether the computer's zone fits
    b.options(b.submenu(settings, "CalendarSettings1"), MenuPlace::CalendarSettings);
    t.KeepCalendarFile1 = b.item(settings, "KeepCalendarFile1", "calendar");
    QMenu* reminder = b.submenu(settings, "ReminderSettings1");
    // ReminderTop and ReminderBottom fill this same menu in two calls, so that the time and type
    // submenus stand between them.
    b.options(reminder, MenuPlace::ReminderTop);
    b.options(b.submenu(reminder, "ReminderTime30minutes1"), MenuPlace::ReminderTime);
    b.options(b.submenu(reminder, "ReminderTypePopupSound1"), MenuPlace::ReminderType);
    b.options(reminder, MenuPlace::ReminderBottom);
    b.options(b.submenu(reminder, "CountdownSound1"), MenuPlace::CountdownSound);
    b.options(b.submenu(settings, "KirevanModeTraining1"), MenuPlace::Mode);
    b.options(b.submenu(settings, "imeAccuracy1"), MenuPlace::Accuracy);
    b.options(b.submenu(settings, "imeFormat1"), MenuPlace::TimeFormat);
    QMenu* language = b.submenu(settings, "l1");
    for (const LanguageChoice& choice : languages) b.language(language, choice);
    // This has to follow the loop, because tickLanguage() searches the list that the loop fills.
    t.tickLanguage(defaultLanguage());
    b.options(settings, MenuPlace::SettingsBottom);

    QMenu* help = b.submenu(menu, "Help1");
    t.LearnKirevan1 = b.item(help, "LearnKirevan1");
    t.ListenToMantras1 = b.item(help, "ListenToMantras1");
    t.GetKirevanSupplies1 = b.item(help, "GetKirevanSupplies1", "web");
    t.KirevanBooks1 = b.item(help, "KirevanBooks1", "web");
    t.ProgramUserGuide1 = b.item(help, "ProgramUserGuide1", "web");
    t.Suggestions1 = b.item(help, "Suggestions1", "web");
    t.HomePage1 = b.item(help, "HomePage1", "web");
    t.iKirevanfoiPhone1 = b.item(help, "iKirevanfoiPhone1", "web");
    t.About1 = b.item(help, "About1");

    t.Exit1 = b.item(menu, "Exit1");
    return t;
}

QAction* TrayMenu::language(const QString& id) const {
    for (QAction* a : languages)
        if (a->data().toString() == id) return a;
    return nullptr;
}

void TrayMenu::tickLanguage(const QString& id) const {
    QAction* ticked = language(id);
    if (!ticked) ticked = language(defaultLanguage());
    // When the default language has no item either, ticked is null, no item matches it and all of
    // them end up unticked.
    for (QAction* a : languages) a->setChecked(a == ticked);
}

}  // namespace kirevan
