// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/mail_helper_process.h"

#include <QDir>
#include <QFileInfo>

namespace kirevan {
namespace {

// The helper says why in one line; more is not shown.
constexpr qint64 kReasonLength = 1000;

}  // namespace

MailHelperProcess::MailHelperProcess(QObject* parent) : QObject(parent) {
    ++alive_;
    connect(&process_, &QProcess::finished, this, &MailHelperProcess::ended);
    connect(&process_, &QProcess::errorOccurred, this, &MailHelperProcess::startFailed);
}

MailHelperProcess::~MailHelperProcess() { --alive_; }

void MailHelperProcess::start(const QString& helper, const QString& argument) {
    process_.setProgram(helper);
    process_.setArguments({argument});
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(QIODevice::ReadOnly);
}

void MailHelperProcess::release() {
    disconnect(this, &MailHelperProcess::failed, nullptr, nullptr);
    setParent(nullptr);
}

void MailHelperProcess::ended(int exitCode, QProcess::ExitStatus status) {
    if (status == QProcess::NormalExit && exitCode == 0) {
        deleteLater();
        return;
    }
    QString reason = QString::fromLocal8Bit(process_.readAllStandardError().left(kReasonLength)).trimmed();
    reason = reason.section(QLatin1Char('\n'), 0, 0);
    const QString prefix = QFileInfo(process_.program()).fileName() + QLatin1String(": ");
    if (reason.startsWith(prefix)) reason.remove(0, prefix.size());
    if (reason.isEmpty())
        reason = status == QProcess::CrashExit
                     ? QStringLiteral("%1 stopped unexpectedly").arg(QFileInfo(process_.program()).fileName())
                     : QStringLiteral("%1 ended with exit code %2").arg(QFileInfo(process_.program()).fileName())
                           .arg(exitCode);
    deleteLater();
    emit failed(reason);
}

void MailHelperProcess::startFailed(QProcess::ProcessError error) {
    // Errors once running end in finished(); only a start that failed ends here.
    if (error != QProcess::FailedToStart) return;
    deleteLater();
    emit failed(QStringLiteral("%1 could not be started: %2")
                    .arg(QDir::toNativeSeparators(process_.program()), process_.errorString()));
}

}  // namespace kirevan
