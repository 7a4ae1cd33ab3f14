// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QWidget>

class QToolButton;

namespace kirevan::calendar_style {

// Sizes of the design (a client area of 792 x 547); fonts grow with the
// cells on larger windows.
constexpr int kMinimumWidth = 800, kMinimumHeight = 580;
constexpr int kHeaderHeight = 44, kWeekdayBarHeight = 30, kCommandBarHeight = 30;
constexpr int kStepButtonSize = 40;
constexpr int kDesignCellWidth = 114, kDesignCellHeight = 80;
constexpr int kCellInset = 6;  // captions keep this far from the cell's edges

inline const QColor kFrameColour(80, 80, 80);
inline const QColor kCream(255, 251, 240);
inline const QColor kSkyBlue(166, 202, 240);
inline const QColor kGrey(128, 128, 128);
inline const QColor kSilver(192, 192, 192);
// A red dark enough to read on a weekend cell (contrast above 4.5:1).
inline const QColor kRed(190, 0, 0);
inline const QColor kWeekendRed(210, 20, 20);
inline const QColor kDayFill(255, 255, 255, 235);
inline const QColor kWeekendFill(255, 246, 242, 235);
inline const QColor kOtherMonthFill(255, 255, 255, 70);
inline const QColor kBarBottom(206, 210, 218);

// The month grid's colours. On a light palette, the design's; on a dark
// one (a high-contrast theme), the palette's own with marks that keep the
// days apart: today in the highlight, weekends and special days in light
// colours that stand out from the dark cells.
struct GridColours {
    QColor backdropTop, backdropBottom;
    QColor dayFill, weekendFill, todayFill, otherMonthFill;
    QColor dayText, weekendText, todayText, otherMonthText;
    QColor timesText, specialText, tithiText, tithiShadow;
    bool fromPalette = false;  // a dark palette's: today's captions all take todayText
};
GridColours gridColours(const QPalette& palette);

// The calendar's sans-serif face at `pixelSize`.
QFont cellFont(int pixelSize, bool bold);

// A shipped menu icon ("sunrise", "sunset", "calendar"), in both of its sizes.
QIcon menuIcon(const QString& programFolder, const char* name);

// A flat tool button named `name` (its caption key).
QToolButton* flatButton(QWidget* parent, const char* name);

// A bar painted with a vertical gradient (and a hairline at its lower edge).
class GradientPanel : public QWidget {
public:
    GradientPanel(const QColor& top, const QColor& bottom, QWidget* parent)
        : QWidget(parent), top_(top), bottom_(bottom) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor top_, bottom_;
};

}  // namespace kirevan::calendar_style
