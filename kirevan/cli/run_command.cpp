// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run_command.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "cli/output.h"

namespace kirevan::cli {
namespace {

// Turns the end of a command into an exit code and messages on standard error. runCommand calls
// the command, catches a Failure that refuse or the command itself throws, prints it, then
// finishes the output and lets a write error change the result. The name kept here is shared
// state: setCommandName has to run before a usage error for the hint to name the command.
QString currentCommand;

void printError(const QString& message) { std::fprintf(stderr, "kirevan-cli: %s\n", message.toUtf8().constData()); }

}  // namespace

void setCommandName(const QString& name) { currentCommand = name; }

int usageError(const QString& message) {
    printError(message);
    const QString command = currentCommand.isEmpty() ? QString() : QLatin1Char(' ') + currentCommand;
    std::fprintf(stderr, "Try 'kirevan-cli%s --help'.\n", command.toUtf8().constData());
    return kUsageError;
}

void refuse(const QString& message) { throw Failure{message, kUsageError}; }

int runCommand(const std::function<int()>& command) {
    int code = 0;
    try {
        code = command();
    } catch (const Failure& f) {
        if (f.exitCode == kUsageError) {
            usageError(f.message);
        } else {
            printError(f.message);
        }
        code = f.exitCode;
    }
    // The output is finished after a Failure too, so a write error is reported in addition to it.
    const int outputErrno = finishOutput();
    if (outputErrno == EPIPE) {
        // The reader went away (a parent that ignores SIGPIPE left it so):
        // end as the signal would have ended us, without a word.
        std::signal(SIGPIPE, SIG_DFL);
        // If SIGPIPE is blocked, raise returns and the report below follows.
        std::raise(SIGPIPE);
    }
    if (outputErrno != 0) {
        printError(
            QStringLiteral("cannot write the output: %1").arg(QString::fromLocal8Bit(std::strerror(outputErrno))));
        // A command that already failed keeps its own code, such as 2 for a usage error.
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace kirevan::cli
