// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_balloon.h"

#include "core/text/string_tables.h"
#include "core/tray/web_addresses.h"

namespace kirevan {

// Ties a balloon click to the new-version notice: announce sets the flag, and clicked reads and
// clears it, so a second click without a new announce gives an empty text.
UpdateBalloon::Balloon UpdateBalloon::announce(const StringTables& strings) {
    UpdateBalloonShown = true;
    return {strings.text(Text::BalloonTitle), strings.text(Text::NewVersion), kShowMs};
}

QString UpdateBalloon::clicked(const WebSites& sites) {
    const bool ours = UpdateBalloonShown;
    UpdateBalloonShown = false;
    return ours ? homePageAddress(sites) : QString();
}

}  // namespace kirevan
