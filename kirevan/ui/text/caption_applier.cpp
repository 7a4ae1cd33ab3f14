// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text/caption_applier.h"

#include <QHash>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace kirevan {
namespace {

// A tab page takes its caption as the title of its tab.
bool setTabTitle(QObject* object, const QString& text) {
    auto* page = qobject_cast<QWidget*>(object);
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
        if (menu->metaObject()->indexOfProperty("text") < 0) return;
    }
    if (object->metaObject()->indexOfProperty("text") >= 0) object->setProperty("text", text);
    else if (!setTabTitle(object, text) && object->metaObject()->indexOfProperty("title") >= 0)
        object->setProperty("title", text);
}

}  // namespace

void applyCaptions(const CaptionTable& table, const QString& form, const QList<QObject*>& roots) {
    QHash<QString, QList<Caption>> byComponent;
    for (const Caption& c : table.rowsOf(form)) byComponent[c.component] << c;
    const auto apply = [&](QObject* object) {
        const auto found = byComponent.constFind(object->objectName());
        if (found == byComponent.constEnd()) return;
        for (const Caption& c : *found) {
            switch (c.property) {
                case TextProperty::Text: setText(object, c.text); break;
                case TextProperty::Hint: object->setProperty("toolTip", c.text); break;
                case TextProperty::Title: object->setProperty("windowTitle", c.text); break;
            }
        }
    };
    for (QObject* root : roots) {
        if (!root) continue;
        apply(root);
        for (QObject* child : root->findChildren<QObject*>()) apply(child);
    }
}

}  // namespace kirevan
