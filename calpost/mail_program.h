// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "detached_start.h"

namespace calpost {

// How the message reaches the user's mail program.
struct MailProgram {
    enum Kind {
        None,         // no way found: nothing is started
        Thunderbird,  // thunderbird -compose, which takes an HTML body
        XdgEmail,     // xdg-email, which hands the message to the default mail program
    };
    Kind kind = None;
    QString path;  // absolute path of the program to start
};

// Thunderbird when it is the desktop's mailto handler, or when no handler is
// set and a thunderbird is on PATH; otherwise xdg-email from PATH.
MailProgram findMailProgram();

// Why `program` did not take the message, in one line ("xdg-email found no
// mail program (exit code 3)"); empty when it did.
QString handOverFailure(const MailProgram& program, const StartOutcome& outcome);

}  // namespace calpost
