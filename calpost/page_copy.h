// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace calpost {

// The mail program reads the page after calpost has ended, and the next
// export overwrites alma.html, so each message gets its own copy: a new
// folder "mail-XXXXXX" in `folder` (private, mode 0700) holding
// "kirevan-calendar.html", the name the recipient sees on an attachment.
std::optional<QString> writePageCopy(const QString& folder, const QByteArray& page);

// Removes copies made more than a day before `now`: by then the mail program
// has long read them.
void removeOldPageCopies(const QString& folder, const QDateTime& now);

}  // namespace calpost
