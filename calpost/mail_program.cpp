// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail_program.h"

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

}  // namespace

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
