// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar_message.h"

#include "core/files/whole_file.h"

namespace calpost {

std::optional<QByteArray> readCalendarPage(const QString& path) {
    // Only the page itself: a link planted at its name is not followed, and
    // a FIFO or device is not waited on or read.
    const kirevan::FileRead file = kirevan::readWholeFile(path, kirevan::kListFileLimit, kirevan::Links::Refuse);
    if (!file.ok()) return std::nullopt;
    QByteArray page = file.data;
    const qsizetype zero = page.indexOf('\0');
    if (zero >= 0) page.truncate(zero);
    return page;
}

CalendarMessage calendarMessage(const QString& subjectTail) {
    return {QStringLiteral("ENTER E-MAIL ADDRESSES HERE"), QStringLiteral("Your Kirevan Calendar for") + subjectTail};
}

}  // namespace calpost
