// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_events.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

#include "core/time/clock.h"
#include "platform/timer.h"

namespace kirevan {
namespace {

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");

}  // namespace

SessionEvents::SessionEvents(Context context, QObject* parent) : QObject(parent), ctx_(std::move(context)) {
    if (!ctx_.zoneId) ctx_.zoneId = [] { return QTimeZone::systemTimeZoneId(); };
    if (!ctx_.utcOffsetSeconds) ctx_.utcOffsetSeconds = [] { return QDateTime::currentDateTime().offsetFromUtc(); };
    zone_ = ctx_.zoneId();
    jumps_.look(ctx_.clock.now(), ctx_.monotonic.elapsedMs(), ctx_.utcOffsetSeconds());

    lookTimer_ = ctx_.timers.create(QStringLiteral("SessionLook"));
    lookTimer_->onTimeout = [this] { look(); };
    lookTimer_->start(kLookMs);

    // Only the owner of logind's name is heard: on the system bus nobody
    // but logind itself may take it.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!ctx_.logindBus.isEmpty()) {
        busName_ = QStringLiteral("kirevan-logind-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        bus = QDBusConnection::connectToBus(ctx_.logindBus, busName_);
    }
    if (bus.isConnected())
        watchesSleep_ = bus.connect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"),
                                    this, SLOT(prepareForSleep(bool)));
}

SessionEvents::~SessionEvents() {
    if (!busName_.isEmpty()) QDBusConnection::disconnectFromBus(busName_);
}

void SessionEvents::prepareForSleep(bool sleeping) {
    if (sleeping) {
        // The last look before the sleep: the jump on waking is then the
        // sleep alone.
        lookNow(false);
        emit aboutToSleep();
        return;
    }
    lookNow(true);
}

void SessionEvents::look() { lookNow(false); }

void SessionEvents::lookNow(bool resumed) {
    TimeMove move;
    move.resumed = resumed;
    move.jump = jumps_.look(ctx_.clock.now(), ctx_.monotonic.elapsedMs(), ctx_.utcOffsetSeconds());
    const QByteArray zone = ctx_.zoneId();
    move.zoneChanged = zone != zone_;
    zone_ = zone;
    // A look on its own schedule again, a whole interval from now.
    lookTimer_->start(kLookMs);
    if (move.resumed || move.jump || move.zoneChanged) emit timeMoved(move);
}

}  // namespace kirevan
