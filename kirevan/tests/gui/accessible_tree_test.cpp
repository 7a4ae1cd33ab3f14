// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the real windows: every control the
// keyboard reaches has a name that says something, the month grid is a
// table of named days the arrow keys move through, the map's marker moves
// with the arrows and says where it is, and Escape closes a window.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "support/form_harness.h"
#include "support/test_printers.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/alerts/countdown_window.h"
#include "ui/calendar/calendar_window.h"
#include "ui/calendar/month_grid.h"
#include "ui/location/location_dialog.h"
#include "ui/location/world_map_view.h"
#include "ui/main_form.h"
#include "ui/media/about_window.h"
#include "ui/media/mantras_window.h"
#include "ui/tray/kirevan_window.h"
#include "ui/windows.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// A name that says nothing: none, a sign without letters ("✕", "▾", "..."),
// or the kind of control it is.
bool isGenericName(const QString& name, const QAccessibleInterface* iface) {
    // The pattern is anchored at both ends, so only a name that is nothing but a control kind
    // matches: "QPushButton", "tool button" and "Edit" are refused, while "Edit location" passes.
    // It is static so the expression is built once for all the nodes visited.
    static const QRegularExpression kind(
        QStringLiteral("^(q?(push|tool)? ?button|check ?box|combo ?box|edit|line ?edit|text|label|menu|item|"
                       "spin ?box|tab|cell|table|widget|window|dialog|qwidget)$"),
        QRegularExpression::CaseInsensitiveOption);
    // none_of over an empty range is true, so a control with no name at all is caught here too, as
    // is one made of digits or signs only.
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); })) return true;
    if (kind.match(name.trimmed()).hasMatch()) return true;
    // An accessible node need not stand for a QObject, a table cell for example, so object() is
    // tested before its class name is read. A name equal to the class name tells the listener no
    // more than an empty one.
    return iface->object() && name == QLatin1String(iface->object()->metaObject()->className());
}

// Every control the keyboard can reach under `root` whose name says nothing,
// as "objectName (role): name".
void collectUnnamed(QAccessibleInterface* iface, QStringList& out, int depth = 0) {
    // A null child ends its branch, and the depth limit bounds the walk should the tree ever lead
    // back into itself.
    if (!iface || depth > 40) return;
    const QAccessible::State state = iface->state();
    // Returning here leaves out the whole branch below an invisible node. Controls on a tab page
    // that is not showing are therefore missed until the caller switches to that page.
    if (state.invisible) return;
    // A disabled control is not reported, but the walk still goes on to its children below.
    if (state.focusable && !state.disabled) {
        const QString name = iface->text(QAccessible::Name);
        if (isGenericName(name, iface))
            out << QStringLiteral("%1 (role %2): \"%3\"")
                       .arg(iface->object() ? iface->object()->objectName() : QStringLiteral("?"))
                       .arg(static_cast<int>(iface->role()))
                       .arg(name);
    }
    for (int i = 0; i < iface->childCount(); ++i) collectUnnamed(iface->child(i), out, depth + 1);
}

// The harness is inherited rather than held, so the tests and startAt() use its settings, tray and
// time members directly.
class AccessibleTreeTest : public ::testing::Test, protected FormHarness {
protected:
    // The settings and the harness flags have to be in place before start(), which builds the form
    // under them; only then is the time moved on. The caller owns the form, and the windows
    // reached through it are used while it lives.
    std::unique_ptr<TMainForm> startAt(DateTime now) {
        writeSettings("FirstRun=0\n");
        flash = true;
        tray.available = false;  // Kirevan's own window too
        auto form = start(now);
        time.advance(10000);
        return form;
    }
};

}  // namespace

TEST_F(AccessibleTreeTest, EveryControlTheKeyboardReachesInEveryWindowHasAName) {
    auto form = startAt(EncodeDateTime({2027, 3, 16, 10, 0, 0, 0}));
    form->windows().calendarCommand();
    form->windows().locationCommand();
    form->windows().mantrasCommand(false);
    form->windows().aboutCommand();
    const Windows& w = form->windows();
    // The list is filled after the four commands above, because it copies the pointers as they are
    // at this moment. A window not created by then would be null and stop the test at the ASSERT
    // below.
    const QList<std::pair<const char*, QWidget*>> windows = {
        {"calendar", w.calendar()},
        {"location dialog", w.locationDialog()},
        {"mantras", w.mantras()},
        {"About", w.about()},
        {"Kirevan window", form->kirevanWindow()},
        {"reminder", form->alerts().reminderWindow()},
        {"countdown", form->alerts().countdownWindow()},
    };
    for (const auto& [what, window] : windows) {
        SCOPED_TRACE(what);
        ASSERT_NE(window, nullptr);
        // collectUnnamed() skips invisible nodes, so a window that was never shown would pass
        // without one control having been looked at.
        window->show();
        QStringList unnamed;
        collectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
        // Each tab of the location dialog holds controls of its own.
        if (auto* tabs = window->findChild<QTabWidget*>())
            for (int t = 1; t < tabs->count(); ++t) {
                // Each switch makes another page visible, and the whole window is walked again. An
                // unnamed control outside the tabs is then listed once per walk, which only
                // lengthens the failure message.
                tabs->setCurrentIndex(t);
                collectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
            }
        // The joined list is compared with an empty text instead of testing isEmpty(), so a
        // failure prints the object name, role and name of each control found.
        EXPECT_EQ(unnamed.join(u'\n'), "") << "controls a screen reader cannot name";
    }
}

// The accessible name has to be the announced sentence with its "Kirevan Reminder:" prefix, not
// the shorter message text set before it. The countdown is asked for its role without having been
// shown.
TEST_F(AccessibleTreeTest, TheAlertsAreAlertsAndSayTheirTextAsTheirName) {
    auto form = startAt(EncodeDateTime({2027, 3, 16, 10, 0, 0, 0}));
    AlertWindow* reminder = form->alerts().reminderWindow();
    reminder->setMessageText(QStringLiteral("Kirevan is going to start in 5 minutes"));
    reminder->showAlert();
    reminder->announce(QStringLiteral("Kirevan Reminder: Kirevan is going to start in 5 minutes"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(reminder);
    EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
    EXPECT_EQ(iface->text(QAccessible::Name), "Kirevan Reminder: Kirevan is going to start in 5 minutes");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->alerts().countdownWindow())->role(),
              QAccessible::AlertMessage);
}

// Cells are counted along the rows, so row r and column c is cell r * 7 + c. In March 2027 day d
// is cell d + 6: the 16th is cell 22, which is row 3, column 1.
TEST_F(AccessibleTreeTest, TheMonthGridIsATableOfDaysNamedWithTheirTimesThatTheArrowsMoveThrough) {
    auto form = startAt(EncodeDateTime({2027, 3, 16, 10, 0, 0, 0}));
    form->windows().calendarCommand();
    TForm1* calendar = form->windows().calendar();
    auto* grid = calendar->findChild<MonthGrid*>();
    ASSERT_NE(grid, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
    ASSERT_EQ(iface->role(), QAccessible::Table);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->columnCount(), 7);
    EXPECT_EQ(iface->childCount(), 42) << "only the day cells: their captions are part of their names";
    // The expected names are built with the same QLocale as the run uses, so the test holds in
    // whatever language the machine is set to.
    EXPECT_EQ(iface->text(QAccessible::Name), QLocale().toString(QDate(2027, 3, 1), QStringLiteral("MMMM yyyy")));

    // March 2027 begins on a Monday: the whole first row is February's.
    const auto cellName = [&](int row, int column) {
        // A missing cell becomes the text "(none)", so that the comparison fails with a readable
        // message instead of a null pointer being followed.
        QAccessibleInterface* cell = table->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    const QString tuesday16 = QLocale().toString(QDate(2027, 3, 16), QStringLiteral("dddd d MMMM"));
    // The date is escaped because a locale may put characters such as a full stop in it. The
    // seconds of the sunrise are optional, and with no end anchor anything may follow the sunset's
    // hours and minutes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1: sunrise \\d\\d:\\d\\d(:\\d\\d)?, sunset \\d\\d:\\d\\d")
                                       .arg(QRegularExpression::escape(tuesday16)))
                    .match(cellName(3, 1))
                    .hasMatch())
        << cellName(3, 1).toStdString();
    // The 1st is cell 7, so cell 0 is seven days earlier, 22 February.
    EXPECT_EQ(cellName(0, 0), QLocale().toString(QDate(2027, 2, 22), QStringLiteral("dddd d MMMM")))
        << "a day of another month is its date only";
    QAccessibleTableCellInterface* cell = table->cellAt(3, 1)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rowIndex(), 3);
    EXPECT_EQ(cell->columnIndex(), 1);
    EXPECT_TRUE(cell->isSelected()) << "the month opens on today";

    // The arrows move the current day; Page Down shows the next month.
    calendar->show();
    // A widget has the keyboard focus only inside the active window, and the focused state of a
    // cell is checked further down.
    QApplication::setActiveWindow(calendar);
    grid->setFocus();
    // The current cell starts on today, 22. Right makes it 23, and Down adds a week: 30, which is
    // row 4, column 2.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentCell(), 23);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentCell(), 30);
    EXPECT_TRUE(table->cellAt(4, 2)->state().focused);
    // From 30 one step reaches 37; the next would be 44, beyond the last cell 41, so the other
    // five presses must change nothing.
    for (int i = 0; i < 6; ++i) QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentCell(), 37) << "held at the last row, in its column";
    QTest::keyClick(grid, Qt::Key_PageDown);
    // The interface fetched for March is asked again: the grid is the same widget and only its
    // month has changed.
    EXPECT_EQ(iface->text(QAccessible::Name), QLocale().toString(QDate(2027, 4, 1), QStringLiteral("MMMM yyyy")));
    EXPECT_EQ(grid->currentCell(), 3) << "a month not today's opens on its first day (1 April 2027 is a Thursday)";
}

// The map point is measured from the centre (300, 150) at 0.6 degrees a pixel: 143 pixels right is
// 85.8 E and 46 up is 27.6 N.
TEST_F(AccessibleTreeTest, TheMapsMarkerMovesWithTheArrowsAndSaysWhereItIs) {
    auto form = startAt(EncodeDateTime({2027, 3, 16, 10, 0, 0, 0}));
    form->windows().locationCommand();
    TForm2* dialog = form->windows().locationDialog();
    dialog->findChild<QTabWidget*>()->setCurrentIndex(CustomTab);
    dialog->MapClick(QPoint(300 + 143, 150 - 46));  // about 27.6 N, 85.8 E
    auto* map = dialog->findChild<WorldMapView*>();
    ASSERT_NE(map, nullptr);
    const QString before = map->accessibleDescription();
    EXPECT_TRUE(before.startsWith(QStringLiteral("Marker at 27.6 N, 85.8 E"))) << before.toStdString();

    map->setFocus();
    QTest::keyClick(map, Qt::Key_Right, Qt::ShiftModifier);  // ten map pixels, six degrees
    // Without Shift the step is one pixel, 0.6 degrees: 27.6 becomes 27.0. The Shift step before
    // it took 85.8 to 91.8.
    QTest::keyClick(map, Qt::Key_Down);
    EXPECT_TRUE(map->accessibleDescription().startsWith(QStringLiteral("Marker at 27.0 N, 91.8 E")))
        << map->accessibleDescription().toStdString();
}

TEST_F(AccessibleTreeTest, EscapeClosesTheCalendarTheMantrasAndTheAboutWindow) {
    auto form = startAt(EncodeDateTime({2027, 3, 16, 10, 0, 0, 0}));
    form->windows().calendarCommand();
    form->windows().mantrasCommand(false);
    form->windows().aboutCommand();
    const Windows& w = form->windows();
    for (QWidget* window : std::initializer_list<QWidget*>{w.calendar(), w.mantras(), w.about()}) {
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->objectName().toStdString());
        // A window may delete itself when it closes. The QPointer turns null then, so the check at
        // the end never touches a dead window.
        const QPointer<QWidget> alive(window);
        window->show();
        QApplication::setActiveWindow(window);
        // The key goes to the control that has the focus, as a real key press would, so a child
        // that swallowed Escape would make the test fail.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        // Deferred deletions are delivered by hand, since no event loop runs here to do it. Either
        // a deleted or a hidden window counts as closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!alive || !alive->isVisible());
    }
}
