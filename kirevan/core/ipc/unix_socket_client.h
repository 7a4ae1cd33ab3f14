// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace kirevan {

// The client end of a local (UNIX domain, stream) socket, with the system's
// calls alone: a console program that only drops a word to the running tray
// need not load a network library for it. The tray listens with
// QLocalServer, which is a plain stream socket at that path.
struct UnixSocketDelivery {
    bool connected = false;  // someone listened and took the connection
    bool written = false;    // every byte was handed over
    bool answered = false;   // the peer closed the connection in time
};

// Connects to `path` (waiting up to `connectMs`), writes `bytes`, and when
// `answerMs` > 0 waits that long for the peer to close the connection. Never
// raises SIGPIPE.
UnixSocketDelivery deliverToUnixSocket(const QString& path, const QByteArray& bytes, int connectMs, int answerMs);

}  // namespace kirevan
