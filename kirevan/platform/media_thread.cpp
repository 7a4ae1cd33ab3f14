// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace kirevan {
namespace {

// How long the end of the program waits for a thread stuck in the sound server.
constexpr unsigned long kStopWaitMs = 2000;

struct Media {
    QThread* thread = nullptr;
    QObject* context = nullptr;
};

Media& media() {
    static Media m;
    return m;
}

void stopMediaThread() {
    Media& m = media();
    if (!m.thread) return;
    // Its objects (players) go in their own thread as it ends.
    m.context->deleteLater();
    m.thread->quit();
    // Deleting a thread that still runs aborts the program: a stuck one is
    // left to end with the process.
    if (m.thread->wait(kStopWaitMs)) delete m.thread;
    m.thread = nullptr;
    m.context = nullptr;
}

}  // namespace

QObject* MediaThread::context() {
    Media& m = media();
    if (!m.thread) {
        m.thread = new QThread;
        m.thread->setObjectName(QStringLiteral("media"));
        m.context = new QObject;
        m.context->moveToThread(m.thread);
        m.thread->start();
        qAddPostRoutine(stopMediaThread);
    }
    return m.context;
}

void MediaThread::post(std::function<void()> job) {
    QMetaObject::invokeMethod(context(), std::move(job), Qt::QueuedConnection);
}

}  // namespace kirevan
