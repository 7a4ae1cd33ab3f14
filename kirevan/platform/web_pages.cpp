// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web_pages.h"

#include <QDesktopServices>
#include <QUrl>

namespace kirevan {

// Parses the address strictly, without Qt's tolerant repairs, and hands it to the desktop.
void QtWebPages::OpenWebPage(const QString& address) { QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)); }

}  // namespace kirevan
