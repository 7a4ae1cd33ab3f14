// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail_program.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace calpost {
namespace {

// The desktop file of the user's mailto handler, as xdg-mime reports it
// ("thunderbird.desktop"); empty when none is set or xdg-mime is missing.
QString mailtoHandler() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return {};
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// What xdg-email's exit codes mean (xdg-email(1)).
QString xdgEmailFailure(int code) {
    switch (code) {
        case 1: return QStringLiteral("xdg-email refused its command line");
        case 2: return QStringLiteral("xdg-email did not find the calendar page");
        case 3: return QStringLiteral("xdg-email found no mail program");
        case 4: return QStringLiteral("the mail program did not open a message");
        case 5: return QStringLiteral("xdg-email may not read the calendar page");
        default: return QStringLiteral("xdg-email failed");
    }
}

}  // namespace

QString handOverFailure(const MailProgram& program, const StartOutcome& outcome) {
    const QString name = QFileInfo(program.path).fileName();
    switch (outcome.state) {
        case StartOutcome::Running:
            return {};
        case StartOutcome::NotStarted:
            return QStringLiteral("%1 could not be started: %2").arg(program.path, outcome.error);
        case StartOutcome::Killed:
            return QStringLiteral("%1 was stopped by signal %2").arg(name).arg(outcome.code);
        case StartOutcome::Exited:
            if (outcome.code == 0) return {};
            if (program.kind == MailProgram::XdgEmail)
                return QStringLiteral("%1 (exit code %2)").arg(xdgEmailFailure(outcome.code)).arg(outcome.code);
            return QStringLiteral("%1 ended with exit code %2").arg(name).arg(outcome.code);
    }
    return {};
}

MailProgram findMailProgram() {
    const QString handler = mailtoHandler();
    const QString thunderbird = QStandardPaths::findExecutable(QStringLiteral("thunderbird"));
    // A handler named like Thunderbird whose program is not on PATH (a
    // Flatpak, say) is left to xdg-email, which starts it from its desktop file.
    if (!thunderbird.isEmpty() &&
        (handler.isEmpty() || handler.contains(QStringLiteral("thunderbird"), Qt::CaseInsensitive)))
        return {MailProgram::Thunderbird, thunderbird};
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdgEmail.isEmpty()) return {MailProgram::XdgEmail, xdgEmail};
    return {};
}

}  // namespace calpost
