// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/zone_names.h"

#include <QFile>
#include <QSet>
#include <algorithm>

namespace kirevan::cli {
namespace {

// The database's own index: "Z NAME ..." for a zone, "L TARGET NAME" for a
// link. Qt lists only the zones of zone.tab, without the links.
QStringList namesOfDatabaseIndex() {
    QByteArray dir = qgetenv("TZDIR");
    // An empty TZDIR counts as unset, so both cases read the usual folder.
    if (dir.isEmpty()) dir = "/usr/share/zoneinfo";
    QFile index(QFile::decodeName(dir) + QStringLiteral("/tzdata.zi"));
    QStringList names;
    // Without a readable index the list is empty, and systemZoneNames() then holds Qt's own ids
    // alone.
    if (!index.open(QIODevice::ReadOnly)) return names;
    while (!index.atEnd()) {
        const QByteArray line = index.readLine().trimmed();
        const QList<QByteArray> fields = line.split(' ');
        if (line.startsWith("Z ") && fields.size() >= 2) names << QString::fromLatin1(fields[1]);
        // The alias is the third field: "L Asia/Kolkata Asia/Calcutta" adds Asia/Calcutta.
        if (line.startsWith("L ") && fields.size() == 3) names << QString::fromLatin1(fields[2]);
    }
    return names;
}

}  // namespace

const QStringList& systemZoneNames() {
    // Built once, on the first call; a later change of TZDIR has no effect.
    static const QStringList names = [] {
        QSet<QString> unique;
        for (const QString& name : namesOfDatabaseIndex()) unique.insert(name);
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) unique.insert(QString::fromLatin1(id));
        QStringList sorted(unique.begin(), unique.end());
        // systemZone() searches by halves, so the list must stay in this order.
        sorted.sort();
        return sorted;
    }();
    return names;
}

std::optional<QTimeZone> systemZone(const QString& name) {
    const QStringList& names = systemZoneNames();
    // The match is exact and case-sensitive, and comes before QTimeZone sees the name.
    if (!std::binary_search(names.begin(), names.end(), name)) return std::nullopt;
    const QTimeZone zone(name.toLatin1());
    if (!zone.isValid()) return std::nullopt;
    return zone;
}

}  // namespace kirevan::cli
