// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace calpost {

// Starts `program` (an absolute path) with `arguments` as its argument list,
// no shell, in a session of its own with its input and output on /dev/null,
// so calpost stays silent and the mail program outlives it. Waits up to
// `waitMs` for it to end (a running Thunderbird takes the message over and
// returns at once); a mail program that stays open is left running.
// Returns false when the program could not be started.
bool startDetached(const QString& program, const QStringList& arguments, int waitMs);

}  // namespace calpost
