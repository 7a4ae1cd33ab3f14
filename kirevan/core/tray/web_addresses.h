// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace kirevan {

class SettingsStore;

// The sites the Help commands open pages on. Stored settings, only read:
// a moved site needs no new program.
struct WebSites {
    QString software;  // the maker's software web site
    QString main;      // the maker's main web site
    QString bookShop;  // the book shop

    static WebSites read(const SettingsStore& store);
};

// An http or https address with a host: the only kind the program asks or
// opens when it comes from a settings file.
bool isWebAddress(const QUrl& url);

// The address a menu item opens, or an empty text for other items.
QString webAddressOf(const QString& itemName, const WebSites& sites);

// The program's home page (the Home Page item, the new-version balloon).
QString homePageAddress(const WebSites& sites);
// The donation page of the About window.
QString donationPageAddress(const WebSites& sites);
// The page that explains how to install video playback for our movies,
// offered when the mantras window cannot play them.
QString codecsPageAddress(const WebSites& sites);

}  // namespace kirevan
