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
    QByteArray answer;       // what it sent before it closed (its first 64 bytes)
};

// Connects to `path` (waiting up to `connectMs`; a listener whose queue of
// connections is full is not waited for), writes `bytes`, and when
// `answerMs` > 0 waits that long for the peer to close the connection,
// keeping what it sent. Never raises SIGPIPE.
UnixSocketDelivery deliverToUnixSocket(const QString& path, const QByteArray& bytes, int connectMs, int answerMs);

}  // namespace kirevan
