// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace kirevan {

class SettingsStore;

// Where the online atlas is asked: the GeoNames web service, under an
// account name. Stored settings, only read when a request is built. The
// account name travels in the address, so the address is never shown or
// logged.
struct LookupService {
    QString address;  // the service's base address
    QString user;     // the account name the service counts requests for

    // An address that is not http or https with a host gives the default:
    // a setting never makes the lookup read a local file.
    static LookupService read(const SettingsStore& store);

    // <address>/search?username=...&q=...
    QUrl searchUrl(const QString& text) const;
    // <address>/timezone?username=...&lat=...&lng=... (shortest decimal form)
    QUrl timeZoneUrl(double latitude, double longitude) const;
};

}  // namespace kirevan
