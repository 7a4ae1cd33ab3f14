// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;

namespace kirevan {

class DayCellLabel;
class PictureLinesLabel;
struct CalendarSources;

// The bar of weekday names above the grid, Monday first, in the user's
// language; its columns line up with the grid's.
class WeekdayBar : public QWidget {
public:
    explicit WeekdayBar(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<QFrame*, 7> panels_{};
};

// One month as a grid of seven columns by six rows: each day its number,
// its ceremony times, its lunar day and its special-day mark; the days of
// the months before and after as grey numbers. The cells' text grows with
// the cells.
class MonthGrid : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds the sunrise and sunset pictures.
    MonthGrid(const QString& programFolder, QWidget* parent);

    // Draws the month that begins on `month`, `today` framed when it lies
    // in it.
    void showMonth(const QDate& month, const QDate& today, const CalendarSources& sources);
    // Pictures and fonts are made again for the screen the grid shows on.
    void forgetFonts() { fontStep_ = -1; }

    DayCellLabel* cell(int index) const { return dayLabels_[index]; }
    int indexOfCell(const QWidget* cell) const;
    // The cell the arrow keys move through; screen readers hear it.
    int currentCell() const { return current_; }
    void setCurrentCell(int index);

signals:
    // The text size changed with the cells: the marks' pictures follow it
    // once the month is drawn again.
    void textSizeChanged();
    // Page Up and Page Down: the month before or after, by -1 or +1.
    void monthStepRequested(int months);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void announceCurrentCell();
    // True when the text size changed.
    bool applyCellFonts(int cellWidth, int cellHeight);
    void placeCells();

    QString programFolder_;
    std::array<DayCellLabel*, 42> dayLabels_{};
    std::array<PictureLinesLabel*, 42> timesLabels_{};
    std::array<PictureLinesLabel*, 42> specialLabels_{};
    std::array<PictureLinesLabel*, 42> tithiLabels_{};
    int fontStep_ = -1;
    int current_ = 0;
};

}  // namespace kirevan
