// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/month_grid.h"

#include <QAccessible>
#include <QFrame>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>

#include "core/calendar/calendar_day.h"
#include "core/calendar/month_layout.h"
#include "core/text/string_tables.h"
#include "ui/calendar/calendar_labels.h"
#include "ui/calendar/calendar_pictures.h"
#include "ui/calendar/calendar_style.h"
#include "ui/accessible_factory.h"

namespace kirevan {

using namespace calendar_style;

// Shows a month as a grid of cells, each made of four labels, under a bar of weekday names whose
// columns line up with it. showMonth() fills the labels from the day data and then calls
// placeCells(), which computes their geometry and also runs on each resize. When the size calls
// for another text step, or the palette has changed, placeCells() emits textSizeChanged instead of
// placing, and relies on the receiver to call showMonth() again. current_ is the cell the keyboard
// acts on: keys move it, and each drawn month sets it anew.
WeekdayBar::WeekdayBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("JvPanel3"));
    setFixedHeight(kWeekdayBarHeight);
    // A child widget does not paint its own Window colour unless this is on; the cream set below
    // would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kCream);
    setPalette(palette);
    for (int i = 0; i < kGridColumns; ++i) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("WeekdayPanel%1").arg(i));
        // The selector names this one frame. QLabel derives from QFrame, so a plain QFrame rule
        // would put the border around the label inside as well.
        panel->setStyleSheet(QStringLiteral("QFrame#WeekdayPanel%1 { background: %2; border: 1px solid %3; }")
                                 .arg(QString::number(i), kCream.name(), kFrameColour.name()));
        auto* label = new QLabel(panel);
        label->setObjectName(QStringLiteral("WeekdayLabel%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(cellFont(16, true));
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, isWeekendColumn(i) ? kWeekendRed : QColor(40, 40, 40));
        label->setPalette(lp);
        // Monday first, in the user's language.
        label->setText(QLocale().standaloneDayName(i + 1, QLocale::ShortFormat));
        auto* fill = new QHBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(label);
        panels_[i] = panel;
    }
}

void WeekdayBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Columns as in the grid below; one pixel taller than the bar, so that
    // the grid's top line is the only one between them.
    const int w = width() / kGridColumns;
    for (int i = 0; i < kGridColumns; ++i) {
        // Each column but the last is a pixel wider than its step, so neighbouring borders fall on
        // the same line; the last takes the remainder. With seven columns and a width of 703, w is
        // 100: six panels are 101 wide, and the last starts at 600 and is 103 wide.
        const int columnWidth = i == kGridColumns - 1 ? width() - (kGridColumns - 1) * w : w + 1;
        panels_[i]->setGeometry(i * w, 0, columnWidth, height() + 1);
    }
}

MonthGrid::MonthGrid(const QString& programFolder, QWidget* parent) : QWidget(parent), programFolder_(programFolder) {
    setObjectName(QStringLiteral("JvPanel2"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    installAccessibleFactory();
    // The grid takes the keyboard; the arrows move its current cell.
    setFocusPolicy(Qt::StrongFocus);
    for (int c = 0; c < kGridCells; ++c) {
        // Sibling widgets stack in the order they are created. The day label fills the whole cell,
        // so it comes first and lies under the three captions.
        dayLabels_[c] = new DayCellLabel(this);
        dayLabels_[c]->setObjectName(QStringLiteral("DayLabel%1").arg(c));
        timesLabels_[c] = new PictureLinesLabel(this);
        timesLabels_[c]->setObjectName(QStringLiteral("TimesLabel%1").arg(c));
        timesLabels_[c]->setTextColour(QColor(30, 30, 30));
        specialLabels_[c] = new PictureLinesLabel(this);
        specialLabels_[c]->setObjectName(QStringLiteral("SpecialLabel%1").arg(c));
        specialLabels_[c]->setTextColour(QColor(120, 52, 10));
        specialLabels_[c]->hide();
        tithiLabels_[c] = new PictureLinesLabel(this);
        tithiLabels_[c]->setObjectName(QStringLiteral("TithiLabel%1").arg(c));
        tithiLabels_[c]->setTextColour(kGrey);
        tithiLabels_[c]->setShadow(kSilver, 1);
    }
    // The design size means a scale of 1 and so step 0. The result is not needed, as no month has
    // been drawn yet that would have to be drawn again.
    applyCellFonts(kDesignCellWidth, kDesignCellHeight);
}

void MonthGrid::paintEvent(QPaintEvent*) {
    // A calm warm backdrop the cells sit on.
    QPainter p(this);
    // Read from the palette at each paint, so the backdrop follows a theme change without any
    // stored colours to update.
    const GridColours colours = gridColours(palette());
    QLinearGradient g(0, 0, width() * 0.3, height());
    g.setColorAt(0, colours.backdropTop);
    g.setColorAt(1, colours.backdropBottom);
    p.fillRect(rect(), g);
}

// Sets the cells outside the month too, because the labels are reused and still hold the month
// drawn before. The texts come first, since placeCells() measures them, and the current cell is
// chosen last, when the first day and today have been found.
void MonthGrid::showMonth(const QDate& month, const QDate& today, const CalendarSources& sources) {
    const MonthLayout layout = layoutMonth(month, today);
    const GridColours colours = gridColours(palette());
    setAccessibleName(QLocale().toString(month, QStringLiteral("MMMM yyyy")));
    const QString dateFormat = QStringLiteral("dddd d MMMM");
    int first = -1, todayCell = -1;
    // Follows the caption's font, so the picture grows with the text step.
    const int pictureSize = specialLabels_[0]->fontMetrics().height() + 2;
    for (int c = 0; c < kGridCells; ++c) {
        const MonthCell& cell = layout.cells[c];
        dayLabels_[c]->setText(QString::number(cell.date.day()));
        // The plain date stays as the name of a day outside the month; days of the month get the
        // fuller sentence below.
        dayLabels_[c]->setAccessibleName(QLocale().toString(cell.date, dateFormat));
        if (!cell.inMonth) {
            // Days of the months before and after: a grey number only.
            dayLabels_[c]->setTextColour(colours.otherMonthText);
            dayLabels_[c]->setShadowSize(0);
            dayLabels_[c]->setRoundedFrame(false);
            dayLabels_[c]->setFill(colours.otherMonthFill);
            timesLabels_[c]->setText(QString());
            timesLabels_[c]->setToolTip(QString());
            timesLabels_[c]->hide();
            specialLabels_[c]->setText(QString());
            specialLabels_[c]->setPictures({});
            specialLabels_[c]->hide();
            tithiLabels_[c]->setText(QString());
            continue;
        }
        const CalendarDay day = calendarDay(cell.date, sources);
        if (first < 0) first = c;
        if (cell.today) todayCell = c;
        // What a screen reader says for the cell: the date, the times, the marks.
        QString spoken =
            sources.strings.text(Text::DayCellName)
                .arg(QLocale().toString(cell.date, dateFormat), day.sunrise.trimmed(), day.sunset.trimmed());
        if (day.special != SpecialDay::None) spoken += QStringLiteral(", ") + day.specialName;
        if (!day.tithi.isEmpty()) spoken += QStringLiteral(", ") + day.tithi;
        dayLabels_[c]->setAccessibleName(spoken);
        dayLabels_[c]->setRoundedFrame(cell.today);
        // Today goes before the weekend for the fill. A weekend day that is today has today's
        // fill, but keeps the weekend text colour unless the colours come from the palette.
        dayLabels_[c]->setFill(cell.today ? colours.todayFill : cell.weekend ? colours.weekendFill : colours.dayFill);
        // Today's text on the highlight; a weekend's red on the design's sky blue.
        const bool highlighted = cell.today && colours.fromPalette;
        dayLabels_[c]->setTextColour(highlighted    ? colours.todayText
                                     : cell.weekend ? colours.weekendText
                                                    : colours.dayText);
        dayLabels_[c]->setShadowSize(colours.fromPalette ? 0 : 1);
        timesLabels_[c]->setTextColour(highlighted ? colours.todayText : colours.timesText);
        specialLabels_[c]->setTextColour(highlighted ? colours.todayText : colours.specialText);
        tithiLabels_[c]->setTextColour(highlighted ? colours.todayText : colours.tithiText);
        tithiLabels_[c]->setShadow(colours.tithiShadow, colours.fromPalette ? 0 : 1);
        timesLabels_[c]->setText(day.sunrise + QLatin1Char('\n') + day.sunset);
        // The empty text matters: it removes the tip that another month may have left on this
        // cell.
        timesLabels_[c]->setToolTip(day.otherDayTime ? sources.strings.text(Text::OtherDayTimes) : QString());
        timesLabels_[c]->show();
        if (day.special != SpecialDay::None) {
            specialLabels_[c]->setText(day.specialName);
            // The pixel ratio is passed along so that the picture has enough pixels on a
            // high-density screen.
            specialLabels_[c]->setPictures(
                {calendar_pictures::specialDay(day.special, pictureSize, devicePixelRatioF())});
            specialLabels_[c]->show();
        } else {
            specialLabels_[c]->setText(QString());
            specialLabels_[c]->setPictures({});
            specialLabels_[c]->hide();
        }
        tithiLabels_[c]->setText(day.tithi);
    }
    // If the text step changes here, a receiver that redraws at once enters showMonth() a second
    // time. That inner call finds the new step already stored and places the cells, so it goes no
    // deeper.
    placeCells();
    // A new month starts at today, or at its first day.
    setCurrentCell(todayCell >= 0 ? todayCell : qMax(first, 0));
}

// Only the day labels are compared, by address; a caption lying on the cell, or a null pointer,
// gives -1.
int MonthGrid::indexOfCell(const QWidget* cell) const {
    const auto* found = std::find(dayLabels_.cbegin(), dayLabels_.cend(), cell);
    return found == dayLabels_.cend() ? -1 : static_cast<int>(found - dayLabels_.cbegin());
}

void MonthGrid::setCurrentCell(int index) {
    index = qBound(0, index, kGridCells - 1);
    // The mark must come off before current_ changes, or the old cell would keep it. When the
    // index is the same, the last step puts it back.
    dayLabels_[current_]->setKeyboardMark(false);
    current_ = index;
    dayLabels_[current_]->setKeyboardMark(hasFocus());
    announceCurrentCell();
}

void MonthGrid::announceCurrentCell() {
    if (!hasFocus()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The keyboard focus belongs to the grid, not to its labels, so the event names the cell as a
    // child. The child number is the cell's index, and the grid's accessible interface has to
    // count its children in the same order.
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
}

void MonthGrid::keyPressEvent(QKeyEvent* event) {
    // Home and End use the column to stay within the row. With seven columns, cell 16 is in column
    // 2: Home goes to 14 and End to 20. Left from 14 goes on to 13, the end of the row above,
    // while Up from 3 would give -4 and is dropped.
    const int column = current_ % kGridColumns;
    // A move that would leave the grid keeps the cell (no wrap to the far side).
    const auto moveTo = [this](int cell) {
        if (cell >= 0 && cell < kGridCells) setCurrentCell(cell);
    };
    switch (event->key()) {
        case Qt::Key_Left: moveTo(current_ - 1); break;
        case Qt::Key_Right: moveTo(current_ + 1); break;
        case Qt::Key_Up: moveTo(current_ - kGridColumns); break;
        case Qt::Key_Down: moveTo(current_ + kGridColumns); break;
        case Qt::Key_Home: moveTo(current_ - column); break;
        case Qt::Key_End: moveTo(current_ - column + kGridColumns - 1); break;
        // The grid does not change the month itself; it asks its listener, and the current cell is
        // chosen again once showMonth() runs.
        case Qt::Key_PageUp: emit monthStepRequested(-1); break;
        case Qt::Key_PageDown: emit monthStepRequested(1); break;
        // The base class ignores the event so that it can reach the parent; returning here skips
        // the accept() below, which would stop it.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// The mark is visible only while the grid has the focus. current_ survives a loss of focus, so
// coming back marks the cell where the user left, unless it was changed meanwhile.
void MonthGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    dayLabels_[current_]->setKeyboardMark(true);
    announceCurrentCell();
}

void MonthGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    dayLabels_[current_]->setKeyboardMark(false);
}

void MonthGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new palette (a high-contrast theme chosen): the month is drawn again
    // in its colours, as after a change of the text size.
    if (event->type() == QEvent::PaletteChange) {
        // No real step is -1, so applyCellFonts() is sure to report a change and placeCells() asks
        // for the month to be drawn again, even at an unchanged size.
        fontStep_ = -1;
        placeCells();
    }
}

void MonthGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

bool MonthGrid::applyCellFonts(int cellWidth, int cellHeight) {
    // Larger cells get larger text, in tenths up to half as large again.
    const double scale = qMin(cellWidth / double(kDesignCellWidth), cellHeight / double(kDesignCellHeight));
    // The smaller of the two ratios decides, so that text does not outgrow the tighter side. A
    // scale of 1.37 is cut to step 3, a factor of 1.3: the sizes 16, 13 and 11 become 21, 17 and
    // 14. Cells below the design size stay at step 0.
    const int step = qBound(0, static_cast<int>((scale - 1.0) * 10), 5);
    // Resizing calls this constantly; leaving here spares loading the icons and setting all the
    // fonts when the step is the same.
    if (step == fontStep_) return false;
    fontStep_ = step;
    const double f = 1.0 + step / 10.0;
    const QFont number = cellFont(qRound(16 * f), true);
    const QFont times = cellFont(qRound(13 * f), false);
    const QFont small = cellFont(qRound(11 * f), true);
    const QSize iconSize(qRound(16 * f), qRound(16 * f));
    // One picture for each line of the times label, in the order showMonth() writes them: sunrise,
    // then sunset.
    const QVector<QPixmap> sunPictures{menuIcon(programFolder_, "sunrise").pixmap(iconSize, devicePixelRatioF()),
                                       menuIcon(programFolder_, "sunset").pixmap(iconSize, devicePixelRatioF())};
    for (int c = 0; c < kGridCells; ++c) {
        dayLabels_[c]->setFont(number);
        timesLabels_[c]->setFont(times);
        timesLabels_[c]->setPictures(sunPictures);
        specialLabels_[c]->setFont(small);
        tithiLabels_[c]->setFont(small);
    }
    return true;
}

void MonthGrid::placeCells() {
    const int w = width() / kGridColumns;
    const int h = height() / kGridRows;
    if (applyCellFonts(w, h)) {
        emit textSizeChanged();  // the month is drawn again, and placed
        return;
    }
    for (int c = 0; c < kGridCells; ++c) {
        const int column = c % kGridColumns, row = c / kGridColumns;
        const int cellWidth = column == kGridColumns - 1 ? width() - (kGridColumns - 1) * w : w + 1;
        // The last row takes what the division leaves, as the last column does. With six rows and
        // a height of 604, h is 100: five rows are 101 high, and the last starts at 500 and is 104
        // high.
        const int cellHeight = row == kGridRows - 1 ? height() - (kGridRows - 1) * h : h + 1;
        const QRect cell(column * w, row * h, cellWidth, cellHeight);
        dayLabels_[c]->setGeometry(cell);

        // The captions sit in the cell's corners: the lunar day at the top
        // right, the times at the bottom right with the mark above them.
        const QSize times = timesLabels_[c]->sizeHint();
        // Anchored at the right and bottom edges, so a longer text grows to the left and upwards.
        const QRect timesRect(cell.right() - kCellInset - times.width(),
                              cell.bottom() - kCellInset + 2 - times.height(), times.width(), times.height());
        timesLabels_[c]->setGeometry(timesRect);
        const QSize special = specialLabels_[c]->sizeHint();
        // Depends on timesRect, so the times are placed first. With their top at 70 and a mark 14
        // high, the mark starts at 56 and ends just above them. Hidden marks are placed as well.
        specialLabels_[c]->setGeometry(cell.right() - kCellInset - special.width(), timesRect.top() - special.height(),
                                       special.width(), special.height());
        const QSize tithi = tithiLabels_[c]->sizeHint();
        tithiLabels_[c]->setGeometry(cell.right() - kCellInset - tithi.width(), cell.top() + 5, tithi.width(),
                                     tithi.height());
    }
}

}  // namespace kirevan
