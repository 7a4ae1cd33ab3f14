// SPDX-License-Identifier: GPL-3.0-or-later
// calpost: puts the exported calendar page into a new message in the user's
// mail program. The user fills in the recipients and sends it. calpost
// itself says nothing and always ends with exit code 0: the tray program
// does not wait for it, and a message it cannot open is simply not opened.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "calendar_message.h"
#include "compose_arguments.h"
#include "core/calendar/export_folder.h"
#include "detached_start.h"
#include "mail_program.h"
#include "page_copy.h"

namespace {

// Long enough for a running mail program to take the message over.
constexpr int kWaitForMailProgramMs = 3000;

void silent(QtMsgType, const QMessageLogContext&, const QString&) {}

void mailCalendar(const QString& subjectTail) {
    // Only a folder private to the user is trusted to hold our own page.
    const kirevan::ExportFolder folder = kirevan::ensureExportFolder();
    if (!folder.ok()) return;
    const std::optional<QByteArray> page = calpost::readCalendarPage(kirevan::exportFilePath());
    if (!page) return;
    const calpost::MailProgram program = calpost::findMailProgram();
    if (program.kind == calpost::MailProgram::None) return;

    calpost::removeOldPageCopies(folder.path, QDateTime::currentDateTime());
    const std::optional<QString> copy = calpost::writePageCopy(folder.path, *page);
    if (!copy) return;
    const calpost::CalendarMessage message = calpost::calendarMessage(subjectTail);
    const QStringList arguments = program.kind == calpost::MailProgram::Thunderbird
                                      ? calpost::thunderbirdArguments(message, *copy)
                                      : calpost::xdgEmailArguments(message, *copy);
    if (!calpost::startDetached(program.path, arguments, kWaitForMailProgramMs))
        QDir(QFileInfo(*copy).path()).removeRecursively();
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(silent);
    const QString subjectTail = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        QCoreApplication app(argc, argv);
        mailCalendar(subjectTail);
    } catch (...) {
        // Nothing to report to: the message is just not opened.
    }
    return 0;
}
