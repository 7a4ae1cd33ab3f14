// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/media/timing_method_page.h"

#include "core/settings/settings_store.h"

namespace kirevan {

// Passes the page's initial address as the fallback, so a missing setting leaves the built-in
// default in place.
TimingMethodPage TimingMethodPage::read(const SettingsStore& store) {
    TimingMethodPage page;
    page.address = store.readString(QString::fromLatin1(kKey), page.address);
    return page;
}

}  // namespace kirevan
