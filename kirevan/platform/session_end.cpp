// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kirevan {
namespace {

// Carries termination signals into the event loop over a socket pair: the handler writes the
// signal's number as one byte, the notifier wakes the loop, and readSignal() emits it from
// ordinary code. A handler gets no object, so the pair and the flag are file-wide. The constructor
// therefore fills the pair before it installs the handler, and the destructor restores the default
// actions before it closes the pair.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pair's ends: the handler writes, the event loop reads.
int writeEnd = -1;
int readEnd = -1;
volatile sig_atomic_t signalled = 0;

// Only async-signal-safe calls: the number goes through the socket. At a
// log-out SIGTERM and SIGHUP come together; both only ask for the one end.
void onSignal(int signal) {
    // write() may change errno just when the interrupted code is about to read it.
    const int saved = errno;
    signalled = 1;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
    int pair[2];
    // Non-blocking, so that a full socket cannot hang the handler and readSignal()'s loop ends
    // once the bytes are drained. On failure notifier_ stays null, which tells the destructor that
    // nothing was installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0) return;
    writeEnd = pair[0];
    readEnd = pair[1];
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::readSignal);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals) ::sigaction(s, &action, nullptr);

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this,
                [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
}

SessionEnd::~SessionEnd() {
    if (!notifier_) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) ::sigaction(s, &action, nullptr);
    delete notifier_;
    ::close(readEnd);
    ::close(writeEnd);
    readEnd = writeEnd = -1;
}

bool SessionEnd::ending() { return signalled != 0; }

void SessionEnd::readSignal() {
    unsigned char byte = 0;
    while (::read(readEnd, &byte, 1) == 1) emit endRequested(byte);
}

}  // namespace kirevan
