// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/alerts/alert_window.h"
#include "ui/calendar/calendar_labels.h"
#include "ui/calendar/month_grid.h"
#include "ui/calendar/month_grid_accessible.h"

namespace kirevan {
namespace {

// Picks an accessible interface by class name, which is what makes the static_casts valid. Qt asks
// with the object's own class first, then with its base classes, so subclasses of AlertWindow
// match too. A null result lets that search go on to Qt's own interfaces.
QAccessibleInterface* kirevanInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("kirevan::AlertWindow"))
        return new QAccessibleWidget(static_cast<AlertWindow*>(object), QAccessible::AlertMessage);
    if (className == QLatin1String("kirevan::MonthGrid"))
        return new MonthGridAccessible(static_cast<MonthGrid*>(object));
    if (className == QLatin1String("kirevan::DayCellLabel")) {
        auto* cell = static_cast<DayCellLabel*>(object);
        // Only the cells of a month grid are table cells.
        if (qobject_cast<MonthGrid*>(cell->parentWidget())) return new DayCellAccessible(cell);
    }
    return nullptr;
}

}  // namespace

void installAccessibleFactory() {
    // The initialiser of a function static runs on the first call only, so later windows add
    // nothing.
    static const bool installed = [] {
        QAccessible::installFactory(kirevanInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace kirevan
