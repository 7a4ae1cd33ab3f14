// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/update_notifier.h"

#include "core/tray/web_addresses.h"
#include "core/update/update_check.h"
#include "platform/message_boxes.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"
#include "platform/web_pages.h"

namespace kirevan {

// Runs the version check and turns its signals into what the user sees. start() only begins the
// check; a new version comes back through announce(), and a failure opens a box only while
// reportFailure_ is set. balloon_ keeps track of whether the update balloon is still the one
// showing, and a click opens a page only if it returns one.
UpdateNotifier::UpdateNotifier(Context context, const QString& versionAddress, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      check_(std::make_unique<UpdateCheck>(versionAddress)),
      balloonTimer_(context_.timers.create(QStringLiteral("UpdateBalloonTimer"))) {
    connect(check_.get(), &UpdateCheck::newVersionAvailable, this, &UpdateNotifier::announce);
    connect(check_.get(), &UpdateCheck::failed, this, [this] {
        if (reportFailure_) context_.boxes.plain(QStringLiteral("Connection Error"));
    });
    // Clearing the flag here means that finished has to arrive after failed, or the box would not
    // open.
    connect(check_.get(), &UpdateCheck::finished, this, [this] { reportFailure_ = false; });
    // Qt tells no balloon's end: another balloon, or the display time, ends it.
    connect(&context_.tray, &TrayIcon::balloonShown, this, [this] { balloon_.otherBalloonShown(); });
    balloonTimer_->onTimeout = [this] {
        balloonTimer_->stop();
        balloon_.timedOut();
    };
    connect(&context_.tray, &TrayIcon::balloonClicked, this, [this] {
        const QString page = balloon_.clicked(context_.sites());
        if (!page.isEmpty()) context_.web.OpenWebPage(page);
    });
}

UpdateNotifier::~UpdateNotifier() = default;

void UpdateNotifier::start(Asked asked) {
    // The flag is only raised here, so an automatic start during a check the user asked for does
    // not silence its failure.
    if (asked == Asked::ByUser) reportFailure_ = true;
    check_->start();
}

void UpdateNotifier::announce() {
    const UpdateBalloon::Balloon b = balloon_.announce(context_.strings);
    context_.tray.hideBalloon();
    context_.tray.showBalloon(b.title, b.text, b.msecs);
    balloon_.UpdateBalloonShown = true;  // showing it counted as "another balloon"
    balloonTimer_->start(b.msecs);
}

}  // namespace kirevan
