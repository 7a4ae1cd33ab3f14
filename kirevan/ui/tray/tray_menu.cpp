// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/tray_menu.h"

#include <QActionGroup>
#include <QDir>
#include <map>

#include "core/settings/menu_ticks.h"
#include "ui/tray/bar_menu.h"

namespace kirevan {
namespace {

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
        QAction* a = item(menu, std::string(itemName(which)).c_str());
        a->setCheckable(true);
        a->setChecked(MenuTicks().ticked(which));
        if (const RadioGroup g = radioGroupOf(which); g != RadioGroup::None) {
            QActionGroup*& group = groups_[g];
            if (!group) {
                group = new QActionGroup(menu);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(a);
        }
        menu_.options[static_cast<int>(which)] = a;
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
        for (int size : {16, 32})
            icon.addFile(QDir(icons_).absoluteFilePath(QStringLiteral("%1-%2.png").arg(QLatin1String(base)).arg(size)));
        return icon;
    }

    QString icons_;
    TrayMenu& menu_;
    std::map<RadioGroup, QActionGroup*> groups_;
};

}  // namespace

TrayMenu buildTrayMenu(const QString& iconFolder, QWidget* parent) {
    TrayMenu t;
    Builder b(iconFolder, t);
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

    QMenu* settings = b.submenu(menu, "Settings1");
    t.ChangeMyLocation2 = b.item(settings, "ChangeMyLocation2", "location");
    b.option(settings, Item::AutoDaylightSaving1);
    settings->setToolTipsVisible(true);  // it says whether the computer's zone fits

    QMenu* calendar = b.submenu(settings, "CalendarSettings1");
    b.option(calendar, Item::ShowTithis);
    b.option(calendar, Item::ShowSpecialDates);

    QMenu* reminder = b.submenu(settings, "ReminderSettings1");
    b.option(reminder, Item::KirevanReminderYes1);
    QMenu* reminderTime = b.submenu(reminder, "ReminderTime30minutes1");
    for (Item i : {Item::N1minute1, Item::N5minutes1, Item::N8minutes1, Item::N15minutes1, Item::N30minutes1,
                   Item::N1hour1})
        b.option(reminderTime, i);
    QMenu* reminderType = b.submenu(reminder, "ReminderTypePopupSound1");
    for (Item i : {Item::PopupSound1, Item::PopupOnly1, Item::SoundOnly1}) b.option(reminderType, i);
    b.option(reminder, Item::ExactTimePopupwindowYes1);
    b.option(reminder, Item::CountdownTimer1);
    b.option(reminder, Item::CountdownBeeper);
    QMenu* sound = b.submenu(reminder, "CountdownSound1");
    b.option(sound, Item::Beep1);
    b.option(sound, Item::Chimes1);

    QMenu* mode = b.submenu(settings, "KirevanModeTraining1");
    for (Item i : {Item::Normal1, Item::Training1, Item::Office1}) b.option(mode, i);
    QMenu* accuracy = b.submenu(settings, "imeAccuracy1");
    b.option(accuracy, Item::HHMMSS1);
    b.option(accuracy, Item::HHMM1);
    QMenu* format = b.submenu(settings, "imeFormat1");
    b.option(format, Item::N24HOUR);
    b.option(format, Item::N12HOUR);
    QMenu* language = b.submenu(settings, "l1");
    b.option(language, Item::English1);
    b.option(language, Item::Deutsch1);
    b.option(settings, Item::RunatWindowsStartup1);
    b.option(settings, Item::CheckUpdates1);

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

}  // namespace kirevan
