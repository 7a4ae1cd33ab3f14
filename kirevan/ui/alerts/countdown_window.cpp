// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/alerts/countdown_window.h"

#include <QActionGroup>
#include <QMenu>

#include "ui/colours.h"

namespace kirevan {

// Turns a CountdownLook into window state and back again. The constructor fixes the fonts, the
// first size and colour, and the menu; after that applyLook sets width, colour and both texts
// together, and look returns the same four values. CeremonyAlerts feeds look into the computation
// of the next step, so what applyLook stores has to come back unchanged.
CountdownWindow::CountdownWindow(TimerFactory& timers, QWidget* parent)
    : AlertWindow(timers, QStringLiteral("JvCountdownAlert"), parent) {
    const QStringList tahoma{QStringLiteral("Tahoma"), QStringLiteral("Verdana")};
    setHeaderFont(boldFont(tahoma, 21));
    setMessageFont(boldFont(tahoma, 120));
    setFixedSize(kCountdownWideWidth, kCountdownHeight);
    setColourTo(windowsColour(colour_));

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    auto* group = new QActionGroup(menu_);
    // Radio look; the commands decide the ticks.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    showSeconds_ = menu_->addAction(QString());
    showSeconds_->setObjectName(QStringLiteral("ShowSeconds"));
    showNoSeconds_ = menu_->addAction(QString());
    showNoSeconds_->setObjectName(QStringLiteral("ShowNoSeconds"));
    for (QAction* a : {showSeconds_, showNoSeconds_}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    showSeconds_->setChecked(true);
    setDropDownMenu(menu_);
}

void CountdownWindow::applyLook(const CountdownLook& look) {
    // The right edge is taken before the resize, since width() changes with it: at x 1000, going
    // from 500 to 300 wide, the window moves to 1200 and still ends at 1500.
    if (width() != look.width) {
        // Its right edge stays, as the alerts keep to the right of the screen.
        const int right = x() + width();
        setFixedSize(look.width, kCountdownHeight);
        move(right - look.width, y());
    }
    colour_ = look.colour;
    setColourTo(windowsColour(look.colour));
    setHeaderText(look.header);
    setMessageText(look.message);
}

CountdownLook CountdownWindow::look() const { return {width(), colour_, headerText(), messageText()}; }

}  // namespace kirevan
