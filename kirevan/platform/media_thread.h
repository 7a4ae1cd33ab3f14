// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

namespace kirevan {

// The one thread where the program's sounds and the movie check talk to the
// media back-end. A sound server that hangs (stopped, overloaded) holds a
// caller of the back-end for up to half a minute per connection; here it
// holds only this thread, never the windows, the tray icon or the clock.
// Started on first use; ended when the application object goes (a thread
// still stuck in the sound server then is left to the end of the process).
class MediaThread {
public:
    // An object living in the media thread, to parent or to post work to.
    // Called from the windows' thread.
    static QObject* context();
    // Runs `job` in the media thread, after the jobs posted before it.
    static void post(std::function<void()> job);
};

}  // namespace kirevan
