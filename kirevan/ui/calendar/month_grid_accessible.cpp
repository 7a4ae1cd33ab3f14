// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/month_grid_accessible.h"

#include <QLocale>

#include "core/calendar/month_layout.h"
#include "ui/calendar/calendar_labels.h"
#include "ui/calendar/month_grid.h"

namespace kirevan {

// Answers a screen reader's questions about the month grid from the live widgets, keeping no state
// of its own. The table side turns a screen point, a row and column or the keyboard's current cell
// into a cell index and hands out that label's accessible interface. The cell side goes the other
// way, from its label to its index and on to row, column and selection. Both rest on one
// numbering, row by row with kGridColumns cells to a row, so a change to it must be made on both
// sides.
MonthGridAccessible::MonthGridAccessible(MonthGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// The cast holds because the constructor takes only a MonthGrid.
MonthGrid* MonthGridAccessible::grid() const { return static_cast<MonthGrid*>(widget()); }

// The table interface is a second base class at its own address, so it must be cast from `this`
// before it becomes a void pointer.
void* MonthGridAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int MonthGridAccessible::childCount() const { return kGridCells; }

// The range is checked here because the grid's cell() indexes its array unchecked.
QAccessibleInterface* MonthGridAccessible::child(int index) const {
    if (index < 0 || index >= kGridCells) return nullptr;
    return QAccessible::queryAccessibleInterface(grid()->cell(index));
}

int MonthGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    for (int c = 0; c < kGridCells; ++c)
        if (child->object() == grid()->cell(c)) return c;
    return -1;
}

// The point comes in screen coordinates, while the cells' geometry is relative to the grid.
QAccessibleInterface* MonthGridAccessible::childAt(int x, int y) const {
    const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
    for (int c = 0; c < kGridCells; ++c)
        if (grid()->cell(c)->geometry().contains(local)) return child(c);
    return nullptr;
}

// The keyboard focus sits on the grid widget itself, so the current cell stands in for it.
QAccessibleInterface* MonthGridAccessible::focusChild() const {
    return grid()->hasFocus() ? child(grid()->currentCell()) : nullptr;
}

// Row 2, column 3 is cell 2 * 7 + 3 = 17. The column needs its own check: column 7 of row 0 would
// otherwise pass as the first cell of row 1.
QAccessibleInterface* MonthGridAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return nullptr;
    return child(row * kGridColumns + column);
}

int MonthGridAccessible::selectedCellCount() const { return 1; }

QList<QAccessibleInterface*> MonthGridAccessible::selectedCells() const { return {child(grid()->currentCell())}; }

int MonthGridAccessible::columnCount() const { return kGridColumns; }

int MonthGridAccessible::rowCount() const { return kGridRows; }

// Qt counts weekdays from 1 for Monday to 7 for Sunday, hence column + 1.
QString MonthGridAccessible::columnDescription(int column) const {
    // Monday first, as the weekday bar reads.
    return QLocale().standaloneDayName(column + 1, QLocale::LongFormat);
}

DayCellAccessible::DayCellAccessible(DayCellLabel* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

// Relies on each day label being a direct child of the grid.
MonthGrid* DayCellAccessible::grid() const { return static_cast<MonthGrid*>(widget()->parentWidget()); }

int DayCellAccessible::index() const { return grid()->indexOfCell(widget()); }

void* DayCellAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State DayCellAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // The grid holds the keyboard focus for its cells: the current one has it.
    s.focusable = true;
    s.selectable = true;
    s.selected = isSelected();
    // The current cell stays selected when the grid loses the focus, but is then no longer
    // focused.
    s.focused = s.selected && grid()->hasFocus();
    return s;
}

bool DayCellAccessible::isSelected() const { return index() == grid()->currentCell(); }

int DayCellAccessible::columnIndex() const { return index() % kGridColumns; }

// The reverse of cellAt(): cell 17 gives row 17 / 7 = 2 and column 17 % 7 = 3.
int DayCellAccessible::rowIndex() const { return index() / kGridColumns; }

QAccessibleInterface* DayCellAccessible::table() const { return QAccessible::queryAccessibleInterface(grid()); }

}  // namespace kirevan
