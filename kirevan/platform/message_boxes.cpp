// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/text/app_info.h"
#include "platform/session_end.h"

namespace kirevan {

void QtMessageBoxes::plain(const QString& text) { captioned(QString(), text); }

// A box shown while the program ends would keep it from ending: its own
// event loop runs until someone answers. A box open when the end is asked
// for closes with the event loops.

void QtMessageBoxes::captioned(const QString& caption, const QString& text) {
    if (SessionEnd::ending()) return;
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

void QtMessageBoxes::error(const QString& text) {
    if (SessionEnd::ending()) return;
    QMessageBox::critical(nullptr, QLatin1String(kApplicationTitle), text);
}

void QtMessageBoxes::warning(const QString& caption, const QString& text) {
    if (SessionEnd::ending()) return;
    QMessageBox::warning(nullptr, caption, text);
}

bool QtMessageBoxes::offer(const QString& text, const QString& action) {
    if (SessionEnd::ending()) return false;
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok);
    QPushButton* chosen = box.addButton(action, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == chosen;
}

bool QtMessageBoxes::confirm(const QString& text) {
    if (SessionEnd::ending()) return false;
    return QMessageBox::question(nullptr, QLatin1String(kApplicationTitle), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace kirevan
