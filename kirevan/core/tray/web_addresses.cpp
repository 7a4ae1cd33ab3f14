// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tray/web_addresses.h"

#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"

namespace kirevan {
namespace {

// Builds the web addresses the program opens from site roots kept in the settings and paths fixed
// in the code. WebSites::read loads the roots, webAddressOf looks a menu item up in kWebPages, and
// join puts root and path together. The donation and codecs pages have no table row and call join
// directly. None of these builders calls isWebAddress, so checking a result is a separate step for
// the caller.
enum class Site { Software, Main, BookShop };

struct WebPage {
    const char* item;
    Site site;
    const char* path;
};

constexpr WebPage kWebPages[] = {
    {"TellAFriend1", Site::Software, "/kirevan/share/"},
    {"Suggestions1", Site::Software, "/kirevan/suggestions/"},
    {"ProgramUserGuide1", Site::Software, "/kirevan/usersguide/1.5/"},
    {"GetKirevanSupplies1", Site::Software, "/kirevan/get-supplies/"},
    {"HomePage1", Site::Software, "/kirevan/home/"},
    {"KirevanBooks1", Site::BookShop, "/kirevan-c-48.html"},
    {"iKirevanfoiPhone1", Site::Main, "/ikirevan"},
};

// A site written with a trailing slash still gives one slash before the path.
QString join(QString site, const char* path) {
    while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    // An empty site leaves just the path, which isWebAddress rejects for lack of a scheme and
    // host.
    return site + QLatin1String(path);
}

}  // namespace

WebSites WebSites::read(const SettingsStore& store) {
    // The values must follow the field order of WebSites; all are strings, so a swap would still
    // compile.
    return {readStringSetting(store, Setting::SoftwareSite), readStringSetting(store, Setting::MainSite),
            readStringSetting(store, Setting::BookShopSite)};
}

bool isWebAddress(const QUrl& url) {
    // QUrl stores the scheme in lower case, so "HTTPS" passes too.
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

QString webAddressOf(const QString& itemName, const WebSites& sites) {
    for (const WebPage& page : kWebPages) {
        // The match is exact and case-sensitive, so renaming a menu item means changing its table
        // row as well.
        if (itemName != QLatin1String(page.item)) continue;
        switch (page.site) {
            case Site::Software: return join(sites.software, page.path);
            case Site::Main: return join(sites.main, page.path);
            case Site::BookShop: return join(sites.bookShop, page.path);
        }
    }
    return {};
}

QString homePageAddress(const WebSites& sites) { return webAddressOf(QStringLiteral("HomePage1"), sites); }

QString donationPageAddress(const WebSites& sites) { return join(sites.software, "/kirevan/donate/"); }

QString codecsPageAddress(const WebSites& sites) {
    return join(sites.software, "/shockwave/download/download.cgi?P1_Prod_Version=ShockwaveFlash");
}

}  // namespace kirevan
