// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QMenu>
#include <QPixmap>

namespace kirevan {

// The tray's pop-up menu with a coloured side bar down its left edge: a
// picture at the top and a vertical caption. Desktops that draw tray menus
// themselves keep their own look.
class BarMenu : public QMenu {
    Q_OBJECT
public:
    explicit BarMenu(QWidget* parent = nullptr);

    void setBarCaption(const QString& caption) { caption_ = caption; }
    void setBarPicture(const QPixmap& picture) { picture_ = picture; }

    static constexpr int kBarWidth = 25;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QPixmap picture_;
    QColor barColour_;
};

}  // namespace kirevan
