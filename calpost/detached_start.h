// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace calpost {

// What became of a started mail program within the wait.
struct StartOutcome {
    enum State {
        NotStarted,  // it could not be started: `error` says why
        Running,     // still running at the end of the wait (a mail window is open)
        Exited,      // it ended with `code`
        Killed,      // a signal (`code`) ended it
    };
    State state = NotStarted;
    int code = 0;
    QString error;

    // It took the message: still running, or ended with exit code 0.
    bool handedOver() const { return state == Running || (state == Exited && code == 0); }
};

// Starts `program` (an absolute path) with `arguments` as its argument list,
// no shell, in a session of its own with its input and output on /dev/null,
// so calpost stays silent and the mail program outlives it. Waits up to
// `waitMs` for it to end (a running Thunderbird takes the message over and
// returns at once; xdg-email fails at once when it finds no mail program);
// a mail program that stays open is left running.
StartOutcome startDetached(const QString& program, const QStringList& arguments, int waitMs);

}  // namespace calpost
