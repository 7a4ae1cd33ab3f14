// SPDX-License-Identifier: GPL-3.0-or-later
// calpost: puts the exported calendar page into a new message in the user's
// mail program. The user fills in the recipients and sends it. calpost ends
// with exit code 0 once a mail program has taken the message; otherwise with
// exit code 1 and one line on standard error that says why (no page to
// mail, no mail program, or one that failed at once), which the tray
// program shows the user.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "calendar_message.h"
#include "core/calendar/export_folder.h"
#include "detached_start.h"
#include "mail_program.h"
#include "page_copy.h"

namespace {

// Long enough for a running mail program to take the message over, and for
// one that cannot to say so.
constexpr int kWaitForMailProgramMs = 3000;
constexpr int kFailed = 1;

void silent(QtMsgType, const QMessageLogContext&, const QString&) {}

// Empty when a mail program took the message; otherwise why not.
QString mailCalendar(const QString& subjectTail) {
    // Only a folder private to the user is trusted to hold our own page.
    const kirevan::ExportFolder folder = kirevan::ensureExportFolder();
    if (!folder.ok()) return folder.error;
    const QString pagePath = kirevan::exportFilePath();
    const std::optional<QByteArray> page = calpost::readCalendarPage(pagePath);
    if (!page) return QStringLiteral("the calendar page %1 cannot be read").arg(pagePath);
    const calpost::FoundMailProgram program = calpost::findMailProgram();
    if (!program.found()) return calpost::noMailProgramReason();

    calpost::removeOldPageCopies(folder.path, QDateTime::currentDateTime());
    const std::optional<QString> copy = calpost::writePageCopy(folder.path, *page);
    if (!copy) return QStringLiteral("the page could not be copied for the mail program in %1").arg(folder.path);
    const calpost::CalendarMessage message = calpost::calendarMessage(subjectTail);
    const QStringList arguments = program.program->arguments(message, *copy);
    const calpost::StartOutcome outcome = calpost::startDetached(program.path, arguments, kWaitForMailProgramMs);
    if (outcome.handedOver()) return {};
    QDir(QFileInfo(*copy).path()).removeRecursively();
    return calpost::handOverFailure(program, outcome);
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(silent);
    const QString subjectTail = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QString failure;
    try {
        QCoreApplication app(argc, argv);
        failure = mailCalendar(subjectTail);
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("an unexpected error");
    }
    if (failure.isEmpty()) return 0;
    // One line, whatever the reason holds.
    failure.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "calpost: %s\n", failure.toLocal8Bit().constData());
    return kFailed;
}
