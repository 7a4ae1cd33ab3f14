// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/calendar_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/calendar/export_folder.h"
#include "core/calendar/month_layout.h"
#include "core/files/whole_file.h"
#include "core/settings/settings_model.h"
#include "core/text/string_tables.h"

namespace kirevan {
namespace {

// The page keeps the markup mail programs and the print view have always
// been given: upper-case HTML 3 with a page-break class for year pages.
constexpr char kHeadFormat[] =
    "<HTML>\n<HEAD>\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
    "<TITLE>My Kirevan Calendar for %1</TITLE>\n"
    "<STYLE TYPE=\"text/css\">P.breakhere {page-break-before: always}</STYLE></HEAD>\n"
    "<BODY>\n<P ALIGN=\"center\"><B><FONT SIZE=\"5\">My Kirevan Calendar for %1</FONT></B></P>";
constexpr char kPageBreak[] = "<P CLASS=\"breakhere\">";
constexpr char kMonthHeadingFormat[] = "<P ALIGN=\"center\"><B><FONT SIZE=\"5\">%1</FONT></B></P><BR>\n";
constexpr char kTableHead[] =
    "<BR>\n<TABLE BORDER=\"1\" RULES=CELLS FRAME=BELOW WIDTH=\"100%\" CELLPADDING=6 CELLSPACING=\"0\">\n"
    "<THEAD><TR>\n";
constexpr char kWeekdayFormat[] =
    "<TD WIDTH=\"10%\" BGCOLOR=\"#FFFFFF\" ALIGN=\"center\"><FONT COLOR=\"#%1\"><I>%2</I></FONT></TD>\n";
constexpr char kTableHeadEnd[] = "</TR></THEAD>\n";
constexpr char kOtherDayFormat[] =
    "<TD WIDTH=\"10%\" HEIGHT=\"100\" BGCOLOR=\"#FFFFFF\" VALIGN=\"top\" ALIGN=\"center\">%1<BR></TD>\n";
constexpr char kMonthDayStartFormat[] =
    "<TD WIDTH=\"10%\" HEIGHT=\"100\" VALIGN=\"top\" ALIGN=\"center\"><B><FONT COLOR=\"#%1\">%2</FONT><BR>";
constexpr char kMonthDayEnd[] = "</TD>\n";

// What a day of the month shows under its number, one row a line, in order:
// the markup around it (%1 stands for the text) and the text of the day.
struct DayCellLine {
    const char* markup;
    QString (*text)(const CalendarDay& day);
};
constexpr DayCellLine kDayCellLines[] = {
    {"%1</B>", [](const CalendarDay& day) { return day.specialName; }},
    {"<BR>R:%1", [](const CalendarDay& day) { return day.sunrise; }},
    {"<BR>S:%1", [](const CalendarDay& day) { return day.sunset; }},
};
constexpr char kRowStart[] = "<TR>\n";
constexpr char kRowEnd[] = "</TR>\n";
constexpr char kTableEnd[] = "</TABLE><BR>\n";
constexpr char kLegendFormat[] = "<I>%1</I><BR>\n";
constexpr char kFooterPrintFormat[] =
    "<I>Created by <B>Kirevan for Linux</B> (<U>%1</U>) for %2 (%3) %4</I><BR></BODY></HTML>";
constexpr char kFooterMailFormat[] =
    "<I>Created by <B>Kirevan for Linux</B> (<A HREF=\"%1\">%1</A>) for %2 (%3) %4</I><BR></BODY></HTML>";

QString columnColour(int column) {
    return isWeekendColumn(column) ? QStringLiteral("FF0000") : QStringLiteral("000000");
}

QString monthTitle(const QDate& first, const QLocale& locale) {
    return locale.standaloneMonthName(first.month(), QLocale::LongFormat) + QLatin1Char(' ') +
           QString::number(first.year());
}

// |trunc(v)| and |trunc(v * 60)| mod 60 in plain double arithmetic (an
// extended-precision product turns 79.8 into 79°47'); anything not finite
// counts as 0 rather than reaching an integer conversion.
int wholeDegrees(double v) { return std::isfinite(v) ? static_cast<int>(std::fabs(std::trunc(v))) : 0; }
// A place's minutes as entered: 4° 6' is 4.1 in force, whose product with
// 60 is 245.99999999999997 in double; a millionth of a minute puts it back
// on the whole minute it stands for (no entered place lies closer below one).
constexpr double kMinuteSlack = 1e-6;

int wholeMinutes(double v) {
    if (!std::isfinite(v)) return 0;
    volatile double minutes = std::fabs(v * 60);  // rounded to double here, not kept wider
    return static_cast<int>(std::fmod(std::trunc(minutes + kMinuteSlack), 60.0));
}

QByteArray tableHead(const ExportRequest& request, const QDate& first) {
    QString piece;
    if (request.yearMode) {
        if (first.month() > 1) piece += QLatin1String(kPageBreak);
        piece += QString::fromLatin1(kMonthHeadingFormat).arg(monthTitle(first, request.locale));
    }
    piece += QLatin1String(kTableHead);
    for (int i = 0; i < kGridColumns; ++i)
        piece += QString::fromLatin1(kWeekdayFormat)
                     .arg(columnColour(i), request.locale.standaloneDayName(i + 1, QLocale::ShortFormat));
    piece += QLatin1String(kTableHeadEnd);
    return piece.toUtf8();
}

// Days of another month carry only their number.
void addOtherDay(QString& piece, int cell, int day) {
    if (cell % kGridColumns == 0) piece += QLatin1String(kRowStart);
    piece += QString::fromLatin1(kOtherDayFormat).arg(day);
    if (cell % kGridColumns == kGridColumns - 1) piece += QLatin1String(kRowEnd);
}

QByteArray precedingDays(const MonthLayout& layout) {
    QString piece;
    const int lastOfPrevious = layout.first.addDays(-1).day();
    for (int p = 0; p < layout.offset; ++p) addOtherDay(piece, p, lastOfPrevious - layout.offset + 1 + p);
    return piece.toUtf8();
}

QByteArray monthDays(const MonthLayout& layout, const CalendarSources& sources, bool* otherDayTimes) {
    QString piece;
    for (int k = 1; k <= layout.days; ++k) {
        const int c = layout.offset + k - 1;
        const CalendarDay day = calendarDay(layout.first.addDays(k - 1), sources);
        *otherDayTimes = *otherDayTimes || day.otherDayTime;
        if (c % kGridColumns == 0) piece += QLatin1String(kRowStart);
        piece += QString::fromLatin1(kMonthDayStartFormat).arg(columnColour(c % kGridColumns), QString::number(k));
        for (const DayCellLine& line : kDayCellLines) piece += QString::fromLatin1(line.markup).arg(line.text(day));
        piece += QLatin1String(kMonthDayEnd);
        if (c % kGridColumns == kGridColumns - 1) piece += QLatin1String(kRowEnd);
    }
    return piece.toUtf8();
}

QByteArray closingPiece(const ExportRequest& request, const MonthLayout& layout, const CalendarSources& sources,
                        bool otherDayTimes) {
    const SettingsInForce& s = sources.settings;
    QString piece;
    int k = 1;
    for (int c = layout.offset + layout.days; c < kGridCells; ++c) addOtherDay(piece, c, k++);
    piece += QLatin1String(kTableEnd);
    // A month with a time of another day says what its marks mean.
    if (otherDayTimes)
        piece += QString::fromLatin1(kLegendFormat).arg(sources.strings.text(Text::OtherDayTimes).toHtmlEscaped());
    // Names are the user's own text (typed, or from the online lookup):
    // escaped, they show as typed and add no markup to a mailed page.
    const QString address = request.webAddress.toHtmlEscaped();
    piece += QString::fromLatin1(request.forPrint ? kFooterPrintFormat : kFooterMailFormat)
                 .arg(address, s.LocationName.toHtmlEscaped(), s.CountryName.toHtmlEscaped(),
                      footerCoordinates(s.Latitude, s.Longitude, sources.zoneOn(layout.first)));
    return piece.toUtf8();
}

}  // namespace

QString exportTitle(const ExportRequest& request) {
    const QDate first(request.shownMonth.year(), request.shownMonth.month(), 1);
    return request.yearMode ? QString::number(first.year()) : monthTitle(first, request.locale);
}

QString footerCoordinates(double latitude, double longitude, double timeZone) {
    return QString::asprintf("(%d%s%02d,%d%s%02d) TMZ:%2.2f", wholeDegrees(latitude), latitude > 0 ? "N" : "S",
                             wholeMinutes(latitude), wholeDegrees(longitude), longitude > 0 ? "E" : "W",
                             wholeMinutes(longitude), timeZone);
}

bool writeCalendarPage(const ExportRequest& request, const CalendarSources& sources,
                       const std::function<bool(const QByteArray&)>& write) {
    const QString title = exportTitle(request);
    if (!write(QString::fromLatin1(kHeadFormat).arg(title).toUtf8())) return false;
    const int year = request.shownMonth.year();
    const int firstMonth = request.yearMode ? 1 : request.shownMonth.month();
    const int lastMonth = request.yearMode ? 12 : firstMonth;
    for (int m = firstMonth; m <= lastMonth; ++m) {
        // No today mark in a page: any date serves as "today".
        const MonthLayout layout = layoutMonth(QDate(year, m, 1), QDate());
        bool otherDayTimes = false;
        if (!write(tableHead(request, layout.first)) || !write(precedingDays(layout)) ||
            !write(monthDays(layout, sources, &otherDayTimes)) ||
            !write(closingPiece(request, layout, sources, otherDayTimes)))
            return false;
    }
    return true;
}

QByteArray calendarPage(const ExportRequest& request, const CalendarSources& sources) {
    QByteArray page;
    writeCalendarPage(request, sources, [&page](const QByteArray& piece) {
        page += piece;
        return true;
    });
    return page;
}

ExportResult ExportCalendar(const ExportRequest& request, const CalendarSources& sources, const QString& filePath,
                            ExportTarget target) {
    ExportResult result;
    result.title = exportTitle(request);
    const bool standardOutput = target == ExportTarget::Output && filePath == QLatin1String("-");
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!standardOutput && !QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) {
            result.status = ExportResult::Status::FolderError;
            result.message = cannotCreateFolderMessage(folder);
            return result;
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray page = calendarPage(request, sources);
    // The export folder is private: whatever was planted at the page's name
    // before it was made so is replaced, never written through.
    const FileWrite written = target == ExportTarget::ExportFolder
                                  ? writeWholeFile(filePath, page, OtherEntry::ReplaceNonRegular)
                                  : writeOutputTarget(filePath, page);
    if (!written.ok()) {
        result.status = written.opened ? ExportResult::Status::WriteError : ExportResult::Status::OpenError;
        result.message = sources.strings.text(written.opened ? Text::ExportFileNotWritten : Text::ExportFileNotOpened);
        result.reason = written.error;
        return result;
    }
    result.page = page;
    return result;
}

}  // namespace kirevan
