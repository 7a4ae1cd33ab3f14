// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a kirevan-cli command ends: its exit code, a failure reported on
// standard error, and output that could not be written.

#include <QString>
#include <functional>

namespace kirevan::cli {

// A bad command line: one line naming the fault, a hint where the help is,
// exit code 2.
constexpr int kUsageError = 2;

// The command being run ("sun"), named in the hint; empty before one is known.
void setCommandName(const QString& name);

// Prints "kirevan-cli: <message>" and "Try 'kirevan-cli [COMMAND] --help'."
// on standard error; returns kUsageError.
int usageError(const QString& message);

// A failure that ends the command, reported by runCommand as
// "kirevan-cli: <message>" with the exit code (with the hint for kUsageError).
struct Failure {
    QString message;
    int exitCode = 1;
};
// Ends the command as a bad command line.
[[noreturn]] void refuse(const QString& message);

// Runs a command: a Failure it throws is reported, and output that could not
// be written (a full disk) turns a success into exit code 1. A reader that
// went away (a closed pipe) ends the program by SIGPIPE, quietly, as the
// GNU tools end.
int runCommand(const std::function<int()>& command);

}  // namespace kirevan::cli
