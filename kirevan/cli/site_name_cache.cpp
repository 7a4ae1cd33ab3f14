// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/site_name_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <sys/stat.h>

#include "cli/stored_settings.h"
#include "core/files/private_folder.h"
#include "core/files/whole_file.h"
#include "core/location/custom_list.h"
#include "core/location/site_list.h"

namespace kirevan::cli {
namespace {

// What changes when a list is written anew: its size, time and inode.
QByteArray stamp(const QString& path) {
    struct stat st {};
    // A list that cannot be examined gets the stamp "-", so its later appearance changes the
    // header and the names are read anew.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return "-";
    return QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' + QByteArray::number(quint64(st.st_ino));
}

}  // namespace

QStringList cachedSiteNames(const QString& siteList, const QString& customList, const QString& cacheFile) {
    // The stamps are taken before the lists are read: names from a list replaced in between are
    // stored under its old stamp, which fails to match on the next call. The paths are part of the
    // header, so a cache made for other lists does not match either.
    const QByteArray header = "kirevan site names 1\t" + QFile::encodeName(siteList) + '\t' + stamp(siteList) + '\t' +
                              QFile::encodeName(customList) + '\t' + stamp(customList) + '\n';
    QFile cache(cacheFile);
    if (!cacheFile.isEmpty() && cache.open(QIODevice::ReadOnly)) {
        const QByteArray content = cache.readAll();
        // The header ends in a line break, so a match covers the whole first line, and what
        // follows is one name a line.
        if (content.startsWith(header))
            return QString::fromUtf8(content.mid(header.size())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QSet<QString> unique;
    // A name with a line break would come back from the cache as two names, so it is left out.
    for (const QString& list : {siteList, customList})
        for (const SiteRow& row : readSiteList(list))
            if (!row.name.isEmpty() && !row.name.contains(QLatin1Char('\n'))) unique.insert(row.name);
    QStringList names(unique.begin(), unique.end());
    // The set has no defined order, so the sorting has to follow it.
    names.sort();
    if (cacheFile.isEmpty()) return names;
    const QString folder = QFileInfo(cacheFile).absolutePath();
    // Just the parent is made here; the cache folder itself is left to ensurePrivateFolder, and
    // when that fails the names are still returned.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (ensurePrivateFolder(folder).ok())
        writeWholeFile(cacheFile, header + names.join(QLatin1Char('\n')).toUtf8() + '\n',
                       OtherEntry::ReplaceNonRegular);
    return names;
}

QStringList siteNames() {
    // Without a home (or with a relative one) there is no cache folder:
    // never a folder of the system or the current one made private instead.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // An empty last argument turns the cache off in cachedSiteNames.
    return cachedSiteNames(QDir(programFolder()).filePath(QStringLiteral("sitelist.csv")),
                           QDir(CustomList::defaultFolder()).filePath(QLatin1String(CustomList::kFileName)),
                           QDir::isAbsolutePath(folder) ? folder + QStringLiteral("/site-names") : QString());
}

}  // namespace kirevan::cli
