// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QVector>

namespace kirevan {

// A day cell of the month grid: its rectangle is the cell, its caption the
// day number in the top left corner. A plain frame, or the today mark: a
// sky-blue fill in a rounded frame.
class DayCellLabel : public QLabel {
    Q_OBJECT
public:
    explicit DayCellLabel(QWidget* parent = nullptr);

    void setRoundedFrame(bool on);
    bool roundedFrame() const { return rounded_; }
    // The fill inside the frame; transparent for the days of other months.
    void setFill(const QColor& colour);
    QColor fill() const { return fill_; }
    void setTextColour(const QColor& colour);
    QColor textColour() const { return textColour_; }
    // 1: the number casts a small shadow to the lower right; 0: none.
    void setShadowSize(int size);
    // The cell the keyboard is on: a second frame inside the first.
    void setKeyboardMark(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool rounded_ = false;
    QColor fill_ = Qt::transparent;
    QColor textColour_ = Qt::black;
    int shadow_ = 0;
    bool keyboardMark_ = false;
};

// A caption of one or more lines, each optionally led by a picture, with an
// optional shadow: the times with their sunrise and sunset icons, the
// special day with its mark, the lunar day's name. Sized to its text.
class PictureLinesLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLinesLabel(QWidget* parent = nullptr);

    // Pictures for the lines, in order; lines without one get none.
    void setPictures(const QVector<QPixmap>& pictures);
    void setShadow(const QColor& colour, int size);
    void setTextColour(const QColor& colour);
    QColor textColour() const { return colour_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pictureWidth() const;
    QVector<QPixmap> pictures_;
    QColor colour_ = Qt::black;
    QColor shadowColour_;
    int shadow_ = 0;
};

}  // namespace kirevan
