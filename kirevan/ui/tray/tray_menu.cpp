// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/tray_menu.h"

#include <QActionGroup>
#include <QDir>

#include "ui/tray/bar_menu.h"

namespace kirevan {
namespace {

class Builder {
public:
    explicit Builder(QString iconFolder) : icons_(std::move(iconFolder)) {}

    QAction* item(QMenu* menu, const char* name, const QString& caption, const char* icon = nullptr) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (icon) a->setIcon(iconNamed(icon));
        return a;
    }

    QAction* check(QMenu* menu, const char* name, const QString& caption, bool ticked,
                   QActionGroup* group = nullptr) {
        QAction* a = item(menu, name, caption);
        a->setCheckable(true);
        a->setChecked(ticked);
        if (group) group->addAction(a);
        return a;
    }

    // Radio look without Qt enforcing the choice: the commands own the ticks.
    QActionGroup* group(QMenu* menu) {
        auto* g = new QActionGroup(menu);
        g->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        return g;
    }

    QMenu* submenu(QMenu* parent, const char* name, const QString& caption, const char* icon = nullptr) {
        QMenu* m = parent->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        if (icon) m->menuAction()->setIcon(iconNamed(icon));
        return m;
    }

    void separator(QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    }

    QIcon iconNamed(const char* base) const {
        QIcon icon;
        for (int size : {16, 32})
            icon.addFile(QDir(icons_).absoluteFilePath(QStringLiteral("%1-%2.png").arg(QLatin1String(base)).arg(size)));
        return icon;
    }

private:
    QString icons_;
};

}  // namespace

BarMenu* buildTrayMenu(const QString& iconFolder, QWidget* parent) {
    Builder b(iconFolder);
    auto* menu = new BarMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu"));

    b.item(menu, "MYCITY", QStringLiteral("MY LOCATION > Bhaktapur, Nepal"));
    b.item(menu, "SUNRISE", QStringLiteral("SUNRISE 05:42 (Mon 6 Sep)"), "sunrise");
    b.item(menu, "SUNSET", QStringLiteral("SUNSET 18:45 (Mon 6 Sep)"), "sunset");
    b.separator(menu, "N2");
    QAction* calendar = b.item(menu, "MyKirevanCalendar1", QStringLiteral("My Kirevan Calendar"), "calendar");
    menu->setDefaultAction(calendar);
    b.item(menu, "ChangeMyLocation1", QStringLiteral("Change Location"), "location");
    b.item(menu, "NEXTKIREVAN", QStringLiteral("NEXT KIREVAN: In 2h46"), "clock");
    b.separator(menu, "N1");
    b.item(menu, "TellAFriend1", QStringLiteral("Tell-A-Friend"), "web");

    QMenu* settings = b.submenu(menu, "Settings1", QStringLiteral("Settings"));
    b.item(settings, "ChangeMyLocation2", QStringLiteral("Change My Location"), "location");

    QMenu* calendarSettings = b.submenu(settings, "CalendarSettings1", QStringLiteral("Calendar Settings"));
    b.check(calendarSettings, "ShowTithis", QStringLiteral("Show Tithis"), true);
    b.check(calendarSettings, "ShowSpecialDates", QStringLiteral("Show Special Dates"), false);

    QMenu* reminder = b.submenu(settings, "ReminderSettings1", QStringLiteral("Reminder Settings"));
    b.check(reminder, "KirevanReminderYes1", QStringLiteral("Show Kirevan Reminder"), true);
    QMenu* reminderTime = b.submenu(reminder, "ReminderTime30minutes1", QStringLiteral("Reminder Time"));
    QActionGroup* times = b.group(reminderTime);
    b.check(reminderTime, "N1minute1", QStringLiteral("1 minute"), false, times);
    b.check(reminderTime, "N5minutes1", QStringLiteral("5 minutes"), false, times);
    b.check(reminderTime, "N8minutes1", QStringLiteral("8 minutes"), false, times);
    b.check(reminderTime, "N15minutes1", QStringLiteral("15 minutes"), false, times);
    b.check(reminderTime, "N30minutes1", QStringLiteral("30 minutes"), true, times);
    b.check(reminderTime, "N1hour1", QStringLiteral("1 hour"), false, times);
    QMenu* reminderType = b.submenu(reminder, "ReminderTypePopupSound1", QStringLiteral("Reminder Type"));
    QActionGroup* types = b.group(reminderType);
    b.check(reminderType, "PopupSound1", QStringLiteral("Popup && Sound"), true, types);
    b.check(reminderType, "PopupOnly1", QStringLiteral("Popup Only"), false, types);
    b.check(reminderType, "SoundOnly1", QStringLiteral("Sound Only"), false, types);
    b.check(reminder, "ExactTimePopupwindowYes1", QStringLiteral("Exact Time Popup Window"), true);
    b.check(reminder, "CountdownTimer1", QStringLiteral("Countdown Timer"), true);
    b.check(reminder, "CountdownBeeper", QStringLiteral("Countdown Beeper"), true);
    QMenu* sound = b.submenu(reminder, "CountdownSound1", QStringLiteral("Countdown Sound"));
    QActionGroup* sounds = b.group(sound);
    b.check(sound, "Beep1", QStringLiteral("Beep"), true, sounds);
    b.check(sound, "Chimes1", QStringLiteral("Chimes"), false, sounds);

    QMenu* mode = b.submenu(settings, "KirevanModeTraining1", QStringLiteral("Kirevan Mode"));
    QActionGroup* modes = b.group(mode);
    b.check(mode, "Normal1", QStringLiteral("Normal"), false, modes);
    b.check(mode, "Training1", QStringLiteral("Training"), true, modes);
    b.check(mode, "Office1", QStringLiteral("Office"), false, modes);

    QMenu* accuracy = b.submenu(settings, "imeAccuracy1", QStringLiteral("Time Accuracy"));
    QActionGroup* accuracies = b.group(accuracy);
    b.check(accuracy, "HHMMSS1", QStringLiteral("HH:MM:SS"), true, accuracies);
    b.check(accuracy, "HHMM1", QStringLiteral("HH:MM"), false, accuracies);

    QMenu* format = b.submenu(settings, "imeFormat1", QStringLiteral("Time Format"));
    QActionGroup* formats = b.group(format);
    b.check(format, "N24HOUR", QStringLiteral("24 HOUR"), true, formats);
    b.check(format, "N12HOUR", QStringLiteral("12 HOUR"), false, formats);

    QMenu* language = b.submenu(settings, "l1", QStringLiteral("Language"));
    QActionGroup* languages = b.group(language);
    b.check(language, "English1", QStringLiteral("English"), true, languages);
    b.check(language, "Deutsch1", QStringLiteral("Deutsch"), false, languages);

    b.check(settings, "RunatWindowsStartup1", QStringLiteral("Run at Windows Startup"), false);
    b.check(settings, "CheckUpdates1", QStringLiteral("Check for Updates"), true);

    QMenu* help = b.submenu(menu, "Help1", QStringLiteral("Help"));
    b.item(help, "LearnKirevan1", QStringLiteral("Learn Kirevan"));
    b.item(help, "ListenToMantras1", QStringLiteral("Learn The Mantras"));
    b.item(help, "GetKirevanSupplies1", QStringLiteral("Get Kirevan Supplies"), "web");
    b.item(help, "KirevanBooks1", QStringLiteral("Kirevan Books"), "web");
    b.item(help, "ProgramUserGuide1", QStringLiteral("Program User Guide"), "web");
    b.item(help, "Suggestions1", QStringLiteral("Suggestions"), "web");
    b.item(help, "HomePage1", QStringLiteral("Home Page"), "web");
    b.item(help, "iKirevanfoiPhone1", QStringLiteral("iKirevan for iPhone"), "web");
    b.item(help, "About1", QStringLiteral("About"));

    b.item(menu, "Exit1", QStringLiteral("Exit"));
    return menu;
}

}  // namespace kirevan
