// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/mail_helper_process.h"

#include <QDir>
#include <QFileInfo>

#include "core/text/string_tables.h"

namespace kirevan {
namespace {

// The helper says why in one line; more is not shown.
constexpr qint64 kReasonLength = 1000;

}  // namespace

// Both signals are connected before start() can run, so an immediate failure is not missed. A
// process that cannot start gives no finished(), so one of the two slots handles the end in either
// case.
MailHelperProcess::MailHelperProcess(const StringTables& strings, QObject* parent)
    : QObject(parent), strings_(&strings) {
    ++alive_;
    connect(&process_, &QProcess::finished, this, &MailHelperProcess::ended);
    connect(&process_, &QProcess::errorOccurred, this, &MailHelperProcess::startFailed);
}

MailHelperProcess::~MailHelperProcess() { --alive_; }

// Standard error stays a pipe, as ended() reads the reason from it; the null devices mean no input
// to wait for and no output to collect.
void MailHelperProcess::start(const QString& helper, const QString& argument) {
    process_.setProgram(helper);
    process_.setArguments({argument});
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(QIODevice::ReadOnly);
}

// Without a parent the helper outlives the window; destroying a QProcess would kill its running
// program. The null strings_ tells both slots to end silently.
void MailHelperProcess::release() {
    disconnect(this, &MailHelperProcess::failed, nullptr, nullptr);
    strings_ = nullptr;
    setParent(nullptr);
}

void MailHelperProcess::ended(int exitCode, QProcess::ExitStatus status) {
    if ((status == QProcess::NormalExit && exitCode == 0) || !strings_) {
        deleteLater();
        return;
    }
    QString reason = QString::fromLocal8Bit(process_.readAllStandardError().left(kReasonLength)).trimmed();
    // Only the first line counts, without the program's own name: from a program file calpost,
    // "calpost: no program" becomes "no program".
    reason = reason.section(QLatin1Char('\n'), 0, 0);
    const QString name = QFileInfo(process_.program()).fileName();
    const QString prefix = name + QLatin1String(": ");
    if (reason.startsWith(prefix)) reason.remove(0, prefix.size());
    if (reason.isEmpty())
        reason = status == QProcess::CrashExit
                     ? strings_->text(Text::MailHelperStopped).arg(name)
                     : strings_->text(Text::MailHelperExitCode).arg(name, QString::number(exitCode));
    // Deletion waits for the event loop, so the object still exists while failed() is delivered.
    deleteLater();
    emit failed(reason);
}

void MailHelperProcess::startFailed(QProcess::ProcessError error) {
    // Errors once running end in finished(); only a start that failed ends here.
    if (error != QProcess::FailedToStart) return;
    deleteLater();
    if (!strings_) return;
    emit failed(strings_->text(Text::MailHelperNotStarted)
                    .arg(QDir::toNativeSeparators(process_.program()), process_.errorString()));
}

}  // namespace kirevan
