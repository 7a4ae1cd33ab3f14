// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace calpost {

// The new message that the user completes and sends; its body is the page,
// handed over as a file.
struct CalendarMessage {
    QString to;  // a placeholder the user replaces
    QString subject;
};

// The exported page up to its first zero byte; nothing when the file is
// missing or cannot be read, or when the name is a link or anything else
// but a regular file.
std::optional<QByteArray> readCalendarPage(const QString& path);

// `subjectTail` follows the fixed text directly: the tray program passes the
// title with a leading space.
CalendarMessage calendarMessage(const QString& subjectTail);

}  // namespace calpost
