// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>

#include "core/calendar/calendar_day.h"

namespace kirevan {

// What to export: the month of `shownMonth`, or its whole year, for the
// printer or for a mail (the footer differs: a mail links the web site).
struct ExportRequest {
    QDate shownMonth;
    bool yearMode = false;
    bool forPrint = true;
    QString webAddress;  // the maker's software site, named in the footer
    QLocale locale;      // month and weekday names
};

// "January 2011" for a month, "2011" for a year: the page's heading and
// the mail's subject.
QString exportTitle(const ExportRequest& request);

// The place in the footer: "(27N40,85E25) TMZ:5.75". Whole degrees and
// minutes, truncated; 0 counts as south and west.
QString footerCoordinates(double latitude, double longitude, double timeZone);

// Writes the page as UTF-8 through `write`, piece by piece (head, then per
// month its table head, the days before, the month's days, the rest and
// the footer, whose zone is that of the month's first day), and stops at
// the first piece `write` refuses.
bool writeCalendarPage(const ExportRequest& request, const CalendarSources& sources,
                       const std::function<bool(const QByteArray&)>& write);
// The whole page at once.
QByteArray calendarPage(const ExportRequest& request, const CalendarSources& sources);

struct ExportResult {
    enum class Status { Written, FolderError, OpenError, WriteError };
    Status status = Status::Written;
    // For a failure, what the user is told: FolderError in the error box,
    // the others in a plain box.
    QString message;
    QString reason;   // OpenError, WriteError: the system's reason ("No space left on device")
    QString title;    // exportTitle(), kept for the mail command
    QByteArray page;  // the page as written; empty after a failure
    bool ok() const { return status == Status::Written; }
};

// Where the page goes.
enum class ExportTarget {
    // A file in the private export folder: a link, FIFO or device at its
    // name is replaced, never written through.
    ExportFolder,
    // An output the user named (writeOutputTarget()): "-" is standard
    // output, a FIFO or a device is written directly.
    Output,
};

// Writes the page to `filePath`, creating its folder (private to the user)
// when missing. A file is written to a temporary file beside it that
// replaces the old one only when complete, so a failed export leaves the
// last good page, and the caller must not go on to print or mail.
ExportResult ExportCalendar(const ExportRequest& request, const CalendarSources& sources, const QString& filePath,
                            ExportTarget target = ExportTarget::ExportFolder);

}  // namespace kirevan
