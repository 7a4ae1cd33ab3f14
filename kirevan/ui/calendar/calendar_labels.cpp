// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/calendar_labels.h"

#include <QPainter>
#include <QPainterPath>

namespace kirevan {
namespace {

// Paints two kinds of caption by hand, using QLabel only for its text, font and palette. The
// setters store a value and ask for a repaint, and paintEvent draws from what is stored, so they
// may be called in any order. In the label with pictures, sizeHint and paintEvent both go through
// pictureWidth, so that the room asked for matches the place where the text is drawn.
const QColor kFrame(80, 80, 80);
constexpr int kMargin = 8;
constexpr int kPictureGap = 4;

}  // namespace

DayCellLabel::DayCellLabel(QWidget* parent) : QLabel(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void DayCellLabel::setRoundedFrame(bool on) {
    // Setting the value it already has costs no repaint; the other setters of this class do the
    // same.
    if (rounded_ == on) return;
    rounded_ = on;
    update();
}

void DayCellLabel::setFill(const QColor& colour) {
    if (fill_ == colour) return;
    fill_ = colour;
    update();
}

void DayCellLabel::setTextColour(const QColor& colour) {
    if (textColour_ == colour) return;
    textColour_ = colour;
    update();
}

void DayCellLabel::setShadowSize(int size) {
    if (shadow_ == size) return;
    shadow_ = size;
    update();
}

void DayCellLabel::setKeyboardMark(bool on) {
    if (keyboardMark_ == on) return;
    keyboardMark_ = on;
    update();
}

void DayCellLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Neighbouring cells overlap by one pixel, so that they share a line.
    const QRectF cell = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(fill_);
    if (rounded_) {
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn further in than the plain frame, 2 pixels from the edge in all, so the rounded
        // frame keeps off the line shared with the neighbours.
        p.drawRoundedRect(cell.adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    } else {
        p.drawRect(cell);
    }
    if (keyboardMark_) {
        // In the theme's highlight colour, so that high contrast keeps it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // The rounded frame may have left antialiasing on, hence the reset above; 4 pixels in, the
        // dashes stay inside either frame.
        p.drawRect(rect().adjusted(4, 4, -4, -4));
    }
    p.setFont(font());
    const QRect textArea = rect().adjusted(kMargin, kMargin / 2 + 1, -kMargin, -kMargin);
    // The shadow goes first, so that the number itself lies over it.
    if (shadow_ > 0) {
        p.setPen(QColor(128, 128, 128, 110));
        p.drawText(textArea.translated(shadow_, shadow_), Qt::AlignLeft | Qt::AlignTop, text());
    }
    p.setPen(textColour_);
    p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, text());
}

PictureLinesLabel::PictureLinesLabel(QWidget* parent) : QLabel(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void PictureLinesLabel::setPictures(const QVector<QPixmap>& pictures) {
    pictures_ = pictures;
    // Pictures widen the hint and can make its lines taller, so the layout has to ask for the size
    // again.
    updateGeometry();
    update();
}

void PictureLinesLabel::setShadow(const QColor& colour, int size) {
    shadowColour_ = colour;
    shadow_ = size;
    update();
}

void PictureLinesLabel::setTextColour(const QColor& colour) {
    colour_ = colour;
    update();
}

// Width of the picture column in logical pixels: the widest picture plus the gap, or 0 without
// pictures, so that the text then starts at the left edge. A 32 pixel picture of ratio 2 counts as
// 16 and gives 20.
int PictureLinesLabel::pictureWidth() const {
    int width = 0;
    for (const QPixmap& p : pictures_)
        if (!p.isNull()) width = qMax(width, qRound(p.width() / p.devicePixelRatio()));
    return width == 0 ? 0 : width + kPictureGap;
}

// All lines get one height, that of the font or of the tallest picture, whichever is more. Two
// lines with a 15 pixel font, 16 pixel pictures and a shadow of 1 need 2 * 16 + 1 = 33.
QSize PictureLinesLabel::sizeHint() const {
    const QStringList lines = text().split(QLatin1Char('\n'));
    const QFontMetrics fm(font());
    int textWidth = 0;
    for (const QString& line : lines) textWidth = qMax(textWidth, fm.horizontalAdvance(line));
    int lineHeight = fm.height();
    for (const QPixmap& p : pictures_)
        if (!p.isNull()) lineHeight = qMax(lineHeight, qRound(p.height() / p.devicePixelRatio()));
    return {pictureWidth() + textWidth + shadow_, static_cast<int>(lines.size()) * lineHeight + shadow_};
}

void PictureLinesLabel::paintEvent(QPaintEvent*) {
    if (text().isEmpty()) return;
    QPainter p(this);
    p.setFont(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    // Undoes the sum of sizeHint: 33 high with a shadow of 1 gives two lines of 16. A taller label
    // spreads its lines evenly.
    const int lineHeight = (height() - shadow_) / qMax(1, static_cast<int>(lines.size()));
    const int textLeft = pictureWidth();
    for (int i = 0; i < lines.size(); ++i) {
        const int top = i * lineHeight;
        // A line without a picture still starts its text at textLeft, so the lines stay aligned.
        if (i < pictures_.size() && !pictures_[i].isNull()) {
            const QPixmap& picture = pictures_[i];
            const int h = qRound(picture.height() / picture.devicePixelRatio());
            p.drawPixmap(0, top + (lineHeight - h) / 2, picture);
        }
        const QRect line(textLeft, top, width() - textLeft - shadow_, lineHeight);
        if (shadow_ > 0) {
            p.setPen(shadowColour_);
            p.drawText(line.translated(shadow_, shadow_), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        }
        p.setPen(colour_);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
}

}  // namespace kirevan
