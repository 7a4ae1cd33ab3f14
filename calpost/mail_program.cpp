// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail_program.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "compose_arguments.h"

namespace calpost {
namespace {

// The desktop file of the user's mailto handler, as xdg-mime reports it
// ("thunderbird.desktop"); empty when none is set or xdg-mime is missing.
QString mailtoHandler() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return {};
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// A handler named like Thunderbird whose program is not on PATH (a Flatpak,
// say) is left to xdg-email, which starts it from its desktop file.
bool servesThunderbirdUsers(const QString& handler) {
    return handler.isEmpty() || handler.contains(QStringLiteral("thunderbird"), Qt::CaseInsensitive);
}

bool servesEveryone(const QString&) { return true; }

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

const MailProgram kMailPrograms[] = {
    // Takes the page as the message's HTML body.
    {"thunderbird", servesThunderbirdUsers, thunderbirdArguments},
    // Hands the message to the default mail program, the page attached.
    {"xdg-email", servesEveryone, xdgEmailArguments, xdgEmailFailure},
};

}  // namespace

std::span<const MailProgram> mailPrograms() { return kMailPrograms; }

FoundMailProgram findMailProgram() {
    const QString handler = mailtoHandler();
    for (const MailProgram& program : mailPrograms()) {
        if (!program.serves(handler)) continue;
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program.name));
        if (!path.isEmpty()) return {&program, path};
    }
    return {};
}

QString noMailProgramReason() {
    QStringList names;
    for (const MailProgram& program : mailPrograms()) names << QString::fromLatin1(program.name);
    if (names.size() == 1) return QStringLiteral("no mail program found (no %1)").arg(names[0]);
    if (names.size() == 2) return QStringLiteral("no mail program found (neither %1 nor %2)").arg(names[0], names[1]);
    return QStringLiteral("no mail program found (none of %1)").arg(names.join(QStringLiteral(", ")));
}

QString handOverFailure(const FoundMailProgram& found, const StartOutcome& outcome) {
    const QString name = QFileInfo(found.path).fileName();
    switch (outcome.state) {
        case StartOutcome::Running: return {};
        case StartOutcome::NotStarted:
            return QStringLiteral("%1 could not be started: %2").arg(found.path, outcome.error);
        case StartOutcome::Killed: return QStringLiteral("%1 was stopped by signal %2").arg(name).arg(outcome.code);
        case StartOutcome::Exited:
            if (outcome.code == 0) return {};
            if (found.program && found.program->exitMeaning)
                return QStringLiteral("%1 (exit code %2)")
                    .arg(found.program->exitMeaning(outcome.code))
                    .arg(outcome.code);
            return QStringLiteral("%1 ended with exit code %2").arg(name).arg(outcome.code);
    }
    return {};
}

}  // namespace calpost
