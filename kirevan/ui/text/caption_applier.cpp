// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text/caption_applier.h"

#include <QHash>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariant>
#include <QWidget>

namespace kirevan {
namespace {

// A tab page takes its caption as the title of its tab.
bool setTabTitle(QObject* object, const QString& text) {
    auto* page = qobject_cast<QWidget*>(object);
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent; any other parentage returns false and lets the caller try another property.
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) return false;
    tabs->setTabText(tabs->indexOf(page), text);
    return true;
}

void setText(QObject* object, const QString& text) {
    if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(text);
        menu->menuAction()->setText(text);
        // A plain QMenu has no text property and is finished here; BarMenu declares one, so it
        // goes on and its side bar caption is set too.
        if (menu->metaObject()->indexOfProperty("text") < 0) return;
    }
    // The text property comes before the tab title, so a page that has its own text keeps the
    // caption to itself and its tab is left alone.
    if (object->metaObject()->indexOfProperty("text") >= 0) object->setProperty("text", text);
    else if (!setTabTitle(object, text) && object->metaObject()->indexOfProperty("title") >= 0)
        object->setProperty("title", text);
}

// A table's column titles are header items, not objects: each names itself
// by its item data (Qt::UserRole).
void setHeaderTitles(QTableWidget* grid, const QHash<QString, QList<Caption>>& byComponent) {
    for (int column = 0; column < grid->columnCount(); ++column) {
        QTableWidgetItem* header = grid->horizontalHeaderItem(column);
        // A column that was never given a header item yields null here.
        if (!header) continue;
        const auto found = byComponent.constFind(header->data(Qt::UserRole).toString());
        if (found == byComponent.constEnd()) continue;
        for (const Caption& c : *found)
            if (c.property == TextProperty::Text) header->setText(c.text);
    }
}

}  // namespace

void applyCaptions(const CaptionTable& table, const QString& form, const QList<QObject*>& roots) {
    QHash<QString, QList<Caption>> byComponent;
    // One component may have several rows, such as a text and a hint; if a property occurs twice,
    // the later row wins.
    for (const Caption& c : table.rowsOf(form)) byComponent[c.component] << c;
    const auto apply = [&](QObject* object) {
        // Done before the lookup of the grid's own name, which returns early when the grid itself
        // has no caption.
        if (auto* grid = qobject_cast<QTableWidget*>(object)) setHeaderTitles(grid, byComponent);
        const auto found = byComponent.constFind(object->objectName());
        if (found == byComponent.constEnd()) return;
        for (const Caption& c : *found) {
            switch (c.property) {
                case TextProperty::Text: setText(object, c.text); break;
                // On an object without such a property, setProperty only adds a dynamic one and
                // nothing visible changes.
                case TextProperty::Hint: object->setProperty("toolTip", c.text); break;
                case TextProperty::Title: object->setProperty("windowTitle", c.text); break;
                case TextProperty::AccessibleName: object->setProperty("accessibleName", c.text); break;
            }
        }
    };
    for (QObject* root : roots) {
        if (!root) continue;
        apply(root);
        // The search is recursive by default, so nested widgets and actions are reached as well.
        for (QObject* child : root->findChildren<QObject*>()) apply(child);
    }
}

}  // namespace kirevan
