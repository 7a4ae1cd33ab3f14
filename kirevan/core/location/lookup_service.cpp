// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/lookup_service.h"

#include <QLocale>
#include <QUrlQuery>
#include <utility>

#include "core/settings/setting_table.h"
#include "core/tray/web_addresses.h"
#include "core/settings/settings_store.h"

namespace kirevan {
namespace {

// The service's base address: queries are added to it, so it has none.
bool isServiceAddress(const QUrl& url) { return isWebAddress(url) && !url.hasQuery() && !url.hasFragment(); }

// QUrlQuery takes "%xx" as an encoded character and leaves "+" alone, which
// a server reads as a blank: both are encoded here, so the text arrives as
// typed.
QString queryValue(QString text) {
    text.replace(QLatin1Char('%'), QLatin1String("%25"));
    text.replace(QLatin1Char('+'), QLatin1String("%2B"));
    return text;
}

QUrl serviceUrl(const QString& address, const char* path, const QList<std::pair<QString, QString>>& items) {
    QUrl url(address);
    QString p = url.path();
    while (p.endsWith(QLatin1Char('/'))) p.chop(1);
    url.setPath(p + QLatin1String(path));
    QUrlQuery query;
    for (const auto& [key, value] : items) query.addQueryItem(key, queryValue(value));
    url.setQuery(query);
    return url;
}

QString coordinate(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

}  // namespace

LookupService LookupService::read(const SettingsStore& store) {
    LookupService s;
    const QString address = readStringSetting(store, Setting::GeoNamesService).trimmed();
    // Only a web address: anything else falls back to the service's own.
    s.address = isServiceAddress(QUrl(address, QUrl::StrictMode))
                    ? address
                    : QString::fromUtf8(std::get<const char*>(settingRow(Setting::GeoNamesService).defaultValue));
    s.user = readStringSetting(store, Setting::GeoNamesUser);
    return s;
}

QUrl LookupService::searchUrl(const QString& text) const {
    return serviceUrl(address, "/search", {{QStringLiteral("username"), user}, {QStringLiteral("q"), text}});
}

QUrl LookupService::timeZoneUrl(double latitude, double longitude) const {
    return serviceUrl(address, "/timezone",
                      {{QStringLiteral("username"), user},
                       {QStringLiteral("lat"), coordinate(latitude)},
                       {QStringLiteral("lng"), coordinate(longitude)}});
}

}  // namespace kirevan
