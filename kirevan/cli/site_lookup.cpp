// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/site_lookup.h"

#include <QDir>
#include <QSet>

#include "cli/numbers.h"
#include "cli/place_options.h"
#include "cli/stored_settings.h"
#include "core/location/custom_list.h"

namespace kirevan::cli {
namespace {

// A coordinate as the lists write it, compared by value: the custom list
// writes seconds ("27N42.0") where the site list has none ("27N42").
QString coordinateKey(const QString& text, bool latitude) {
    const std::optional<double> v = listCoordinate(text, latitude);
    // Six decimals give equal values one spelling, for example 27.7 as "27.700000". Text that does
    // not parse stands for itself and so matches identical text alone.
    return v ? QString::number(*v, 'f', 6) : text;
}

// The name is left out of the key, because sitesNamed compares keys just among rows whose name
// already fits. The zone goes through a number as well, so a zone of 3 hours becomes "3" however
// the list spells it.
QString placeKey(const SiteRow& r) {
    const std::optional<double> zone = number(r.timezone);
    return QStringList{r.country.toUpper(), coordinateKey(r.lat, true), coordinateKey(r.lon, false),
                       zone ? QString::number(*zone) : r.timezone}
        .join(QLatin1Char(';'));
}

}  // namespace

// Three passes over the list, so a name in another letter case still wins over a code that stands
// earlier in the list.
int countryIndex(const CountryList& countries, const QString& text) {
    const int exact = countries.indexOfName(text);
    if (exact >= 0) return exact;
    const QList<CountryList::Country>& rows = countries.rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].name.compare(text, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].code.compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString countryNameOfCode(const CountryList& countries, const QString& code) {
    for (const CountryList::Country& c : countries.rows())
        if (c.code.compare(code, Qt::CaseInsensitive) == 0) return c.name;
    return code;
}

QList<SiteRow> shippedSites() { return readSiteList(QDir(programFolder()).filePath(QStringLiteral("sitelist.csv"))); }

QList<SiteMatch> sitesNamed(const QString& name, const QString& code, bool withCustomList, bool anyCase) {
    // The index tells the source: 1 is the custom list, which stays empty unless it is asked for.
    QList<SiteRow> lists[2] = {shippedSites(), {}};
    if (withCustomList)
        lists[1] = readSiteList(QDir(CustomList::defaultFolder()).filePath(QLatin1String(CustomList::kFileName)));
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        if (cs == Qt::CaseInsensitive && !anyCase) break;
        QList<SiteMatch> matches;
        QSet<QString> places;
        // The shipped list comes first, so when a custom row has the same key the shipped row is
        // kept and its custom flag stays false.
        for (int list = 0; list < 2; ++list) {
            const QList<SiteRow>& rows = lists[list];
            for (int i : FilterSites(rows, code)) {
                if (rows[i].name.compare(name, cs) != 0) continue;
                if (places.contains(placeKey(rows[i]))) continue;
                places.insert(placeKey(rows[i]));
                matches.append({rows[i], list == 1});
            }
        }
        // A match in the exact letter case ends the search here: with rows "Salem" and "SALEM",
        // asking for "Salem" returns the first spelling alone, even with anyCase.
        if (!matches.isEmpty()) return matches;
    }
    return {};
}

// The list of matches must hold at least one entry, because the hint takes its example country
// from the first.
QString severalSitesMessage(const QString& option, const QString& name, const QList<SiteMatch>& matches,
                            const CountryList& countries) {
    QStringList places;
    QSet<QString> codes;
    for (const SiteMatch& m : matches) {
        places << QStringLiteral("%1 (%2, %3 %4%5)")
                      .arg(m.row.name, countryNameOfCode(countries, m.row.country), m.row.lat, m.row.lon,
                           m.custom ? QStringLiteral(", your list") : QString());
        codes.insert(m.row.country.toUpper());
    }
    // A country settles the choice if no two matches share one. Matches in US, US and CA give 2
    // codes for 3 places, so the advice is coordinates; US and CA give 2 for 2, so it is
    // --country.
    const QString how =
        codes.size() == matches.size()
            ? QStringLiteral("choose one with --country, as in --country %1").arg(matches.first().row.country)
            : QStringLiteral("give the place by its coordinates instead");
    return QStringLiteral("%1 '%2' is %3 places: %4; %5")
        .arg(option, name)
        .arg(matches.size())
        .arg(places.join(QStringLiteral("; ")), how);
}

}  // namespace kirevan::cli
