// SPDX-License-Identifier: GPL-3.0-or-later
// The caption table against the real windows: every row names a component
// of its window, and every named component that shows a fixed text has a
// row, so a language file can reach it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "core/text/captions.h"
#include "support/form_harness.h"
#include "support/test_printers.h"
#include "ui/alerts/alert_window.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/alerts/countdown_window.h"
#include "ui/calendar/calendar_window.h"
#include "ui/location/location_dialog.h"
#include "ui/main_form.h"
#include "ui/media/about_window.h"
#include "ui/media/mantras_window.h"
#include "ui/tray/bar_menu.h"
#include "ui/tray/kirevan_window.h"
#include "ui/windows.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Components whose text is not a caption: it is built at run time from the
// message tables or from data (times, places, dates, the zone's note), or it
// names itself in its own language (the Language menu's items). By form,
// objectName (a trailing "*" takes every number after it) and property.
struct RunTimeText {
    const char* form;
    const char* name;
    TextProperty property;
};
constexpr RunTimeText kRunTimeTexts[] = {
    {"MainForm", "MYCITY", TextProperty::Text},
    {"MainForm", "MYCITY", TextProperty::Hint},
    {"MainForm", "NEXTKIREVAN", TextProperty::Hint},
    {"MainForm", "SUNRISE", TextProperty::Text},
    {"MainForm", "SUNRISE", TextProperty::Hint},
    {"MainForm", "SUNSET", TextProperty::Text},
    {"MainForm", "SUNSET", TextProperty::Hint},
    {"MainForm", "NEXTKIREVAN", TextProperty::Text},
    {"MainForm", "AutoDaylightSaving1", TextProperty::Hint},
    {"MainForm", "Header", TextProperty::Text},
    {"MainForm", "Message", TextProperty::Text},
    {"MainForm", "JvCountdownAlert", TextProperty::Text},
    {"KirevanWindow", "PlaceLabel", TextProperty::Text},
    {"KirevanWindow", "SunriseLabel", TextProperty::Text},
    {"KirevanWindow", "SunsetLabel", TextProperty::Text},
    {"KirevanWindow", "TimeLeftLabel", TextProperty::Text},
    {"TForm1", "JvArrowButton1", TextProperty::Text},
    {"TForm1", "JvArrowButton2", TextProperty::Text},
    {"TForm1", "WeekdayLabel*", TextProperty::Text},
    {"TForm1", "DayLabel*", TextProperty::Text},
    {"TForm1", "TimesLabel*", TextProperty::Text},
    {"TForm1", "TimesLabel*", TextProperty::Hint},
    {"TForm1", "SpecialLabel*", TextProperty::Text},
    {"TForm1", "TithiLabel*", TextProperty::Text},
    {"TForm1", "DayLabel*", TextProperty::AccessibleName},       // the day, its times and marks
    {"TForm1", "JvPanel2", TextProperty::AccessibleName},        // the month shown
    {"TForm1", "JvArrowButton2", TextProperty::AccessibleName},  // the year shown
    // Qt's own tab scroll buttons, named in Qt's translations.
    {"TForm2", "ScrollLeftButton", TextProperty::AccessibleName},
    {"TForm2", "ScrollRightButton", TextProperty::AccessibleName},
    {"TForm2", "AutoDSTCheckBox", TextProperty::Hint},
    {"TForm2", "BAutoDSTCheckBox", TextProperty::Hint},
    {"TForm3", "MediaNotice", TextProperty::Text},
    {"TFormAbout", "JvLabel8", TextProperty::Text},  // the maker's site, from the settings
};

bool textIsNotACaption(const QString& form, const QObject* object, TextProperty property) {
    if (form == u"MainForm" && object->parent() && object->parent()->objectName() == u"l1") return true;
    const QString name = object->objectName();
    for (const RunTimeText& r : kRunTimeTexts) {
        if (form != QLatin1String(r.form) || property != r.property) continue;
        const QString pattern = QLatin1String(r.name);
        if (pattern.endsWith(u'*')) {
            bool number = false;
            if (name.startsWith(pattern.chopped(1))) name.mid(pattern.size() - 1).toInt(&number);
            if (number) return true;
        } else if (name == pattern) {
            return true;
        }
    }
    return false;
}

// The fixed text an object shows, by the property a caption row would set.
QString shownText(const QObject* object, TextProperty property) {
    switch (property) {
        case TextProperty::Hint: {
            // An action's tool tip is its text unless one was given.
            const QString tip = object->property("toolTip").toString();
            if (auto* action = qobject_cast<const QAction*>(object)) {
                QString plain = action->text();
                plain.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
                plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
                if (plain.endsWith(QLatin1String("..."))) plain.chop(3);
                return tip == plain ? QString() : tip;
            }
            return tip;
        }
        case TextProperty::Title:
            return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow()
                       ? object->property("windowTitle").toString()
                       : QString();
        case TextProperty::AccessibleName:
            return object->isWidgetType() ? static_cast<const QWidget*>(object)->accessibleName() : QString();
        case TextProperty::Text: break;
    }
    if (auto* action = qobject_cast<const QAction*>(object)) return action->isSeparator() ? QString() : action->text();
    if (auto* menu = qobject_cast<const QMenu*>(object)) return menu->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(object)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(object)) return label->pixmap().isNull() ? label->text() : QString();
    if (auto* box = qobject_cast<const QGroupBox*>(object)) return box->title();
    if (auto* page = qobject_cast<const QWidget*>(object)) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            return tabs->tabText(tabs->indexOf(const_cast<QWidget*>(page)));
    }
    // What the user types is no caption.
    if (object->inherits("QLineEdit") || object->inherits("QAbstractSpinBox")) return QString();
    return object->property("text").toString();
}

struct Window {
    QString form;
    QList<QObject*> roots;
};

class CaptionRowsTest : public ::testing::Test, protected FormHarness {
protected:
    // Every window the program has, built as the user opens them.
    QList<Window> everyWindow(TMainForm& form) {
        form.windows().calendarCommand();
        form.windows().locationCommand();
        form.windows().mantrasCommand(false);
        form.windows().aboutCommand();
        const Windows& w = form.windows();
        return {
            {"MainForm", {form.menu().PopupMenu, form.alerts().reminderWindow(), form.alerts().countdownWindow()}},
            {"KirevanWindow", {form.kirevanWindow()}},
            {"TForm1", {w.calendar()}},
            {"TForm2", {w.locationDialog()}},
            {"TForm3", {w.mantras()}},
            {"TFormAbout", {w.about()}},
        };
    }
};

QList<QObject*> objectsUnder(const QList<QObject*>& roots) {
    QList<QObject*> all;
    for (QObject* root : roots) {
        all << root;
        all += root->findChildren<QObject*>();
    }
    return all;
}

// The column titles of tables name themselves by their item data.
QStringList headerNames(const QList<QObject*>& objects) {
    QStringList names;
    for (QObject* o : objects)
        if (auto* grid = qobject_cast<QTableWidget*>(o))
            for (int c = 0; c < grid->columnCount(); ++c)
                if (QTableWidgetItem* h = grid->horizontalHeaderItem(c)) names << h->data(Qt::UserRole).toString();
    return names;
}

}  // namespace

TEST_F(CaptionRowsTest, EveryRowNamesAComponentOfItsWindowAndEveryFixedTextHasARow) {
    writeSettings("FirstRun=0\n");
    flash = true;
    tray.available = false;
    auto form = start(EncodeDateTime({2027, 3, 1, 10, 0, 0, 0}));
    time.advance(10000);  // no notification area: Kirevan's own window
    const QList<Window> windows = everyWindow(*form);
    const CaptionTable table = CaptionTable::english();

    QStringList formsSeen;
    for (const Window& window : windows) {
        SCOPED_TRACE(window.form.toStdString());
        for (QObject* root : window.roots) ASSERT_NE(root, nullptr);
        formsSeen << window.form;
        const QList<QObject*> objects = objectsUnder(window.roots);
        const QStringList headers = headerNames(objects);

        QStringList rowsWithoutComponent;
        for (const Caption& row : table.rowsOf(window.form)) {
            const bool found = headers.contains(row.component) ||
                               std::any_of(objects.cbegin(), objects.cend(),
                                           [&](const QObject* o) { return o->objectName() == row.component; });
            if (!found) rowsWithoutComponent << row.component;
        }
        EXPECT_EQ(rowsWithoutComponent.join(u'\n'), "") << "rows naming no component of the window";

        // What a named component shows must be the row's text: then the row
        // is what reaches it, and a component that shows a text no row gives
        // is one a language file cannot translate.
        QStringList textsWithoutRow;
        for (const QObject* o : objects) {
            if (o->objectName().isEmpty()) continue;
            for (TextProperty p :
                 {TextProperty::Text, TextProperty::Hint, TextProperty::Title, TextProperty::AccessibleName}) {
                if (textIsNotACaption(window.form, o, p)) continue;
                const QString shown = shownText(o, p);
                // Signs such as the alert's "▾" and "×" have nothing to translate.
                if (std::none_of(shown.cbegin(), shown.cend(), [](QChar ch) { return ch.isLetter(); })) continue;
                const QString row = table.text(window.form, o->objectName(), p);
                if (row != shown)
                    textsWithoutRow << QStringLiteral("%1 %2 \"%3\" (row: \"%4\")")
                                           .arg(o->objectName())
                                           .arg(static_cast<int>(p))
                                           .arg(shown, row);
            }
        }
        EXPECT_EQ(textsWithoutRow.join(u'\n'), "") << "fixed texts no row gives";
    }

    // Every form of the table is one of the windows above.
    for (const Caption& row : table.rows()) EXPECT_TRUE(formsSeen.contains(row.form)) << row.form.toStdString();
}
