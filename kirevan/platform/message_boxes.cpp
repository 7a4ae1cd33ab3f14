// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_boxes.h"

#include <QMessageBox>

#include "core/text/app_info.h"

namespace kirevan {

void QtMessageBoxes::plain(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.exec();
}

void QtMessageBoxes::error(const QString& text) {
    QMessageBox::critical(nullptr, QLatin1String(kApplicationTitle), text);
}

void QtMessageBoxes::warning(const QString& caption, const QString& text) {
    QMessageBox::warning(nullptr, caption, text);
}

bool QtMessageBoxes::confirm(const QString& text) {
    return QMessageBox::question(nullptr, QLatin1String(kApplicationTitle), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace kirevan

namespace kirevan {

void QtMessageBoxes::showNotice(const QString& text) {
    if (!notice_) {
        notice_ = new QMessageBox(QMessageBox::Information, QLatin1String(kApplicationTitle), text,
                                  QMessageBox::Ok);
        notice_->setAttribute(Qt::WA_DeleteOnClose);
        notice_->setModal(false);
    }
    notice_->setText(text);
    notice_->show();
}

void QtMessageBoxes::hideNotice() {
    if (notice_) notice_->close();
}

}  // namespace kirevan
