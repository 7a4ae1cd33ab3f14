// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "core/settings/option_items.h"
#include "core/text/language_list.h"

class QAction;
class QMenu;
class QWidget;

namespace kirevan {

class BarMenu;

// The tray menu and the items the main form connects, by name; the option
// items by their Item, the languages as a list. Captions come later from
// the caption table; the four lines of times and place are set by
// UpdateDailyTimes.
struct TrayMenu {
    BarMenu* PopupMenu = nullptr;

    QAction* MYCITY = nullptr;
    QAction* SUNRISE = nullptr;
    QAction* SUNSET = nullptr;
    QAction* MyKirevanCalendar1 = nullptr;
    QAction* ChangeMyLocation1 = nullptr;
    QAction* NEXTKIREVAN = nullptr;
    QAction* TellAFriend1 = nullptr;
    QAction* ChangeMyLocation2 = nullptr;
    QAction* KeepCalendarFile1 = nullptr;
    QAction* LearnKirevan1 = nullptr;
    QAction* ListenToMantras1 = nullptr;
    QAction* GetKirevanSupplies1 = nullptr;
    QAction* KirevanBooks1 = nullptr;
    QAction* ProgramUserGuide1 = nullptr;
    QAction* Suggestions1 = nullptr;
    QAction* HomePage1 = nullptr;
    QAction* iKirevanfoiPhone1 = nullptr;
    QAction* About1 = nullptr;
    QAction* Exit1 = nullptr;

    // The option items of this menu; null for those of other menus.
    std::array<QAction*, kItemCount> options{};
    QAction* option(Item item) const { return options[static_cast<int>(item)]; }

    // The Language menu's items, one for each language file; each carries
    // its language's id (LanguageName) as data().
    QList<QAction*> languages;
    // The item of the language `id`; null when there is no file of that name.
    QAction* language(const QString& id) const;
    // Ticks the item of `id`, or the default language's when no file has
    // that name (the texts in force stay English then, too).
    void tickLanguage(const QString& id) const;

    // The items that open a page of the maker's sites.
    std::array<QAction*, 7> webPages() const {
        return {TellAFriend1, GetKirevanSupplies1, KirevanBooks1,    ProgramUserGuide1,
                Suggestions1, HomePage1,           iKirevanfoiPhone1};
    }
};

// Builds the tray menu tree with its icons, radio groups and the ticks of an
// empty settings file, with one Language item for each of `languages`.
// Every item carries its name as objectName; a submenu's QMenu and its
// QAction both carry the submenu's name.
TrayMenu buildTrayMenu(const QString& iconFolder, const QList<LanguageChoice>& languages, QWidget* parent = nullptr);

}  // namespace kirevan
