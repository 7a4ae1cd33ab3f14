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
    // The side bar's caption is the menu's text for the language files.
    Q_PROPERTY(QString text READ barCaption WRITE setBarCaption)
public:
    explicit BarMenu(QWidget* parent = nullptr);

    void setBarCaption(const QString& caption) { caption_ = caption; }
    QString barCaption() const { return caption_; }
    void setBarPicture(const QPixmap& picture) { picture_ = picture; }
    QPixmap barPicture() const { return picture_; }

    static constexpr int kBarWidth = 25;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QPixmap picture_;
    QColor barColour_;
};

}  // namespace kirevan
