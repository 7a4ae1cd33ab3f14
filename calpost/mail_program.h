// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <span>

#include "calendar_message.h"
#include "detached_start.h"

namespace calpost {

// A way the message reaches the user's mail program: one row of
// mailPrograms(). A new mail program is a new row.
struct MailProgram {
    // Its file name, looked up on PATH.
    const char* name;
    // Whether it serves a user whose mailto handler is this desktop file
    // ("thunderbird.desktop"; empty when none is set or none can be asked).
    bool (*serves)(const QString& mailtoHandler);
    // Its argument list for the message, whose page is the file `page`.
    QStringList (*arguments)(const CalendarMessage& message, const QString& page);
    // What an exit code other than 0 means, in a few words; nullptr when its
    // codes mean nothing in particular.
    QString (*exitMeaning)(int code) = nullptr;
};

// Every mail program calpost knows, the preferred first.
std::span<const MailProgram> mailPrograms();

// The mail program found on this computer.
struct FoundMailProgram {
    const MailProgram* program = nullptr;  // nullptr: none found, nothing is started
    QString path;                          // absolute path of the program to start
    bool found() const { return program != nullptr; }
};

// The first row of mailPrograms() that is on PATH and serves the user's
// mailto handler: Thunderbird when it is the handler, or when no handler is
// set and a thunderbird is on PATH; otherwise xdg-email.
FoundMailProgram findMailProgram();

// Why nothing was started: "no mail program found (neither thunderbird nor
// xdg-email)".
QString noMailProgramReason();

// Why `program` did not take the message, in one line ("xdg-email found no
// mail program (exit code 3)"); empty when it did.
QString handOverFailure(const FoundMailProgram& program, const StartOutcome& outcome);

}  // namespace calpost
