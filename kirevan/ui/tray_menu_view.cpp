// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray_menu_view.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

#include "core/location/country_flag.h"
#include "core/state/app_state.h"
#include "core/sun/system_zone_note.h"
#include "core/text/language_list.h"
#include "core/tray/tray_captions.h"
#include "platform/tray_icon.h"
#include "ui/alerts/countdown_window.h"
#include "ui/services.h"
#include "ui/text/caption_applier.h"
#include "ui/tray/bar_menu.h"

namespace kirevan {

// Builds the tray menu and copies the application state into it on request. The constructor sets
// only the bar picture and the captions; ticks, flag and times stay as built until their show
// method is called. Each of these reads app_ afresh and keeps no copy, so it must be called again
// after a change.
TrayMenuView::TrayMenuView(const Services& services, const AppState& app, CountdownWindow& countdown)
    : services_(services),
      app_(app),
      countdown_(countdown),
      menu_(buildTrayMenu(app.dataPath(QStringLiteral("Gfx/Icons/menu")), availableLanguages(app.programFolder()))) {
    menu_.PopupMenu->setBarPicture(QPixmap(app.dataPath(QStringLiteral("Gfx/Icons/tray/tray-22.png"))));
    showCaptions();
}

// The menu was built without a parent, so it is deleted here. Pointers to its actions obtained
// through menu() or optionAction() end with it.
TrayMenuView::~TrayMenuView() { delete menu_.PopupMenu; }

QAction* TrayMenuView::optionAction(Item item) const {
    if (QAction* a = menu_.option(item)) return a;
    if (item == Item::ShowSeconds) return countdown_.ShowSeconds();
    if (item == Item::ShowNoSeconds) return countdown_.ShowNoSeconds();
    return nullptr;
}

void TrayMenuView::showTicks() {
    const MenuTicks& ticks = app_.settings().ticks;
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        // An item found in neither menu gives null and is skipped. setChecked() does not emit
        // triggered(), so updating a tick does not count as a click.
        if (QAction* a = optionAction(item)) a->setChecked(ticks.ticked(item));
    }
    // Used without a null check, so this item must keep a row in one of the places buildTrayMenu()
    // fills; the same holds for AutoDaylightSaving1 in showTimes().
    menu_.option(Item::CountdownTimer1)->setEnabled(ticks.countdownTimerEnabled());
    menu_.tickLanguage(app_.settings().main.LanguageName);
}

void TrayMenuView::showFlag() {
    const QString flag =
        countryFlagFile(app_.programFolder(), app_.countries().codeOf(app_.settings().activeRecord().country));
    if (!flag.isEmpty()) menu_.MYCITY->setIcon(QIcon(flag));
}

void TrayMenuView::showTimes(const NextCeremonyState& next, DateTime now) {
    const SettingsModel& model = app_.settings();
    const StringTables& strings = app_.strings();
    const TrayCaptions c =
        buildTrayCaptions(next, strings, model.main.LocationName, model.main.TimeAccuracy, *services_.locale);
    menu_.MYCITY->setText(c.MYCITY);
    menu_.SUNRISE->setText(c.SUNRISE);
    menu_.SUNSET->setText(c.SUNSET);
    for (QAction* time : {menu_.SUNRISE, menu_.SUNSET}) time->setToolTip(strings.text(Text::CeremonyTimesNote));
    menu_.NEXTKIREVAN->setText(c.NEXTKIREVAN);
    services_.tray->setToolTip(c.hint);
    // Only this note depends on now, and only on its date; the captions above are built from next.
    menu_.option(Item::AutoDaylightSaving1)
        ->setToolTip(systemZoneNote(model.activeRecord().zoneHours, model.computerZone(), dateOf(now), strings));
}

void TrayMenuView::showCaptions() { applyCaptions(app_.captions(), QStringLiteral("MainForm"), {menu_.PopupMenu}); }

}  // namespace kirevan
