// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar_message.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calpost {

std::optional<QByteArray> readCalendarPage(const QString& path) {
    // Only the page itself: a link planted at its name is not followed, and
    // a FIFO or device is not waited on or read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat seen {};
    if (::fstat(fd, &seen) != 0 || !S_ISREG(seen.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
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
