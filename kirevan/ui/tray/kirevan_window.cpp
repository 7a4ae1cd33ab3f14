// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/kirevan_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "ui/tray/bar_menu.h"
#include "ui/tray/tray_menu.h"

namespace kirevan {
namespace {

// The tray captions carry their label in front ("SUNRISE 05:48:02 (Sep 7)");
// here they read as lines of their own, so the padding goes.
QString lineOf(const QAction* action) {
    return action->text().simplified().replace(QLatin1String("&&"), QLatin1String("&"));
}

}  // namespace

KirevanWindow::KirevanWindow(const TrayMenu& menu, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KirevanWindow"));
    setWindowFlag(Qt::Window);
    // It comes up some seconds after the start: the keyboard stays where the
    // user is (the first start's location dialog).
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(QIcon(menu.PopupMenu->barPicture()));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(8);

    const auto row = [&](QAction* action, const char* name, int r, bool strong) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QLatin1String(name) + QStringLiteral("Icon"));
        icon->setFixedSize(24, 24);
        auto* text = new QLabel(this);
        text->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
        text->setTextFormat(Qt::PlainText);
        if (strong) {
            QFont f = text->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.15);
            text->setFont(f);
        }
        layout->addWidget(icon, r, 0);
        layout->addWidget(text, r, 1);
        const auto update = [icon, text, action] {
            text->setText(lineOf(action));
            icon->setPixmap(action->icon().pixmap(20, 20));
        };
        connect(action, &QAction::changed, this, update);
        update();
    };
    row(menu.MYCITY, "Place", 0, true);
    row(menu.SUNRISE, "Sunrise", 1, false);
    row(menu.SUNSET, "Sunset", 2, false);
    row(menu.NEXTKIREVAN, "TimeLeft", 3, true);

    menuButton_ = new QToolButton(this);
    menuButton_->setObjectName(QStringLiteral("MenuButton"));
    menuButton_->setMenu(menu.PopupMenu);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    menuButton_->setMinimumWidth(120);
    layout->addWidget(menuButton_, 4, 0, 1, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    // 380 wide at least; the layout, and so the window, grows with larger fonts.
    layout->setColumnMinimumWidth(1, 380 - 16 - 16 - 24 - 10);
}

void KirevanWindow::closeEvent(QCloseEvent* event) {
    if (closable_) {
        event->accept();
        return;
    }
    // The program decides; the window closes only with the program.
    event->ignore();
    emit closeRequested();
}

}  // namespace kirevan
