// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kirevan {

// The ends the desktop puts to the program besides Exit: SIGTERM (log-out,
// shutdown, `kill`), SIGHUP (the terminal or session went away) and SIGINT
// (Ctrl+C). Each becomes endRequested() in the event loop, so the program
// ends through its normal path: nothing asked, settings in their file, the
// single-instance lock and socket removed.
//
// At log-out the session manager is also told not to restart Kirevan in the
// next session: the autostart entry ("Run at Startup") is what starts it,
// and two starts would bring its menu up.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    // Catches the signals for this process; one object at a time.
    explicit SessionEnd(QObject* parent = nullptr);
    ~SessionEnd() override;

    // True once one of the signals came, from the moment it came: a box
    // about to be shown is not, and a start that is not done yet does not
    // go on to the event loop (which would forget a quit asked before it).
    static bool ending();

signals:
    // `signal` is the number of the signal that asked.
    void endRequested(int signal);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kirevan
