// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding a place of the lists by the names a user types: a country by its
// name or code, a site by its name.

#include <QList>
#include <QString>

#include "core/location/country_list.h"
#include "core/location/site_list.h"

namespace kirevan::cli {

// A country by its NAME (exact, then in any letter case) or its CODE (in
// any letter case); -1 when none.
int countryIndex(const CountryList& countries, const QString& text);
// The NAME of the country a list row names by CODE; the code itself when
// the country list has none.
QString countryNameOfCode(const CountryList& countries, const QString& code);

// The shipped site list.
QList<SiteRow> shippedSites();

struct SiteMatch {
    SiteRow row;
    bool custom = false;  // a row of the user's custom list
};
// The rows named `name` among the sites of country `code` ("NN": every
// country): the shipped list, then the custom list when asked; the exact
// letter case first, any case only when asked and none matches exactly.
// Rows that are the same place (a custom copy of a site) count once.
QList<SiteMatch> sitesNamed(const QString& name, const QString& code, bool withCustomList, bool anyCase);

// Why a name that fits several places is refused: the places, and how to
// choose one.
QString severalSitesMessage(const QString& option, const QString& name, const QList<SiteMatch>& matches,
                            const CountryList& countries);

}  // namespace kirevan::cli
