// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/location/coordinate_page.h"

namespace kirevan {

struct SettingsModel;

// The Built-in tab: a place of the shipped site list. Its coordinates come
// only from the list; the zone and daylight saving can be changed.
class BuiltInPage : public CoordinatePage {
    Q_OBJECT
public:
    // `sites`: the shipped site list, which outlives the page.
    BuiltInPage(const QList<SiteRow>& sites, const CountryList& countries, QWidget* parent = nullptr);

    // The model's Built-in place into the fields, its country and its row
    // chosen in the selectors.
    void load(const SettingsModel& model);
    void save(SettingsModel& model) const;

    void LoadBuiltInSite() { loadChosenSite(); }

signals:
    // "Copy to custom  list": the place is to go to the Custom tab.
    void copyToCustomRequested();

protected:
    const QList<SiteRow>& siteRows() const override { return sites_; }
    void loadSiteRow(const SiteRow& row, LocationRecord& record) const override;

private:
    const QList<SiteRow>& sites_;
};

}  // namespace kirevan
