// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

struct StringTables;
struct WebSites;

// The new-version balloon at the tray icon and whether it is the balloon on
// screen (UpdateBalloonShown). Balloons share one click signal and the
// desktop does not say when one is hidden, so the owner reports the rest:
// every other balloon it shows, and the end of the balloon's display time
// (a timer of kShowMs started with it).
class UpdateBalloon {
public:
    static constexpr int kShowMs = 50000;

    struct Balloon {
        QString title;
        QString text;
        int msecs = kShowMs;
    };

    // The balloon to show now; from here on it is the one on screen.
    Balloon announce(const StringTables& strings);

    // Another balloon replaced it.
    void otherBalloonShown() { UpdateBalloonShown = false; }
    // Its display time is over.
    void timedOut() { UpdateBalloonShown = false; }

    // A balloon was clicked: the program's home page when it was this one,
    // else an empty text. Never an address from the server's answer.
    QString clicked(const WebSites& sites);

    bool UpdateBalloonShown = false;
};

}  // namespace kirevan
