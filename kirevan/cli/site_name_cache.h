// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kirevan::cli {

// The names of the site list and of the custom list, sorted, each once, for
// a shell to complete with. They are kept in the user's cache folder with
// the lists' size, time and inode, and read anew from the lists only when
// one of them changed, so a TAB need not parse thousands of rows. A cache
// that cannot be written only costs the time; an empty `cacheFile` keeps
// none.
QStringList cachedSiteNames(const QString& siteList, const QString& customList, const QString& cacheFile);

// The same for the shipped site list and the user's custom list, cached in
// the user's cache folder.
QStringList siteNames();

}  // namespace kirevan::cli
