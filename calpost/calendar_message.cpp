// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar_message.h"

#include <QFile>

namespace calpost {

std::optional<QByteArray> readCalendarPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray page = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    const qsizetype zero = page.indexOf('\0');
    if (zero >= 0) page.truncate(zero);
    return page;
}

CalendarMessage calendarMessage(const QString& subjectTail) {
    return {QStringLiteral("ENTER E-MAIL ADDRESSES HERE"), QStringLiteral("Your Kirevan Calendar for") + subjectTail};
}

}  // namespace calpost
