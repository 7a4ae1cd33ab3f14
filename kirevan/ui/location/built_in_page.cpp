// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/built_in_page.h"

#include "core/location/site_record.h"
#include "core/settings/settings_model.h"
#include "ui/location/dialog_button.h"

namespace kirevan {
namespace {

// Makes the shared coordinate page a view of the shipped site list, with name and coordinates
// locked. It supplies the widgets' object names, the list and the step from a list row to a
// record; the base class does the filtering and selecting. load() and save() carry the place
// between the settings model and the fields.
const CoordinatePage::Names kNames{"JvDBSearchComboBox3", "JvDBSearchComboBox4", "JvEdit2",       "JvValidateEdit9",
                                   "JvValidateEdit10",    "JvValidateEdit11",    "JvComboBox4",   "JvValidateEdit8",
                                   "JvValidateEdit13",    "JvValidateEdit12",    "JvComboBox5",   "JvValidateEdit14",
                                   "JvCheckBox1",         "BAutoDSTCheckBox",    "CountryLabel2", "SiteLabel2",
                                   "LatitudeLabel2",      "LongitudeLabel2",     "ZoneLabel2"};

}  // namespace

BuiltInPage::BuiltInPage(const QList<SiteRow>& sites, const CountryList& countries, QWidget* parent)
    : CoordinatePage(kNames, false, countries, parent), sites_(sites) {
    setObjectName(QStringLiteral("TabSheet2"));
    QPushButton* copyToCustom = dialogButton("JvTransparentButton6", this);
    connect(copyToCustom, &QPushButton::clicked, this, &BuiltInPage::copyToCustomRequested);
    addButtons({copyToCustom});
}

void BuiltInPage::loadSiteRow(const SiteRow& row, LocationRecord& record) const {
    // The full name is needed because the class's own LoadBuiltInSite() hides the free function.
    kirevan::LoadBuiltInSite(row, record);
}

void BuiltInPage::load(const SettingsModel& model) {
    setCountry(model.BuiltInRecord.country);
    setRecord(model.BuiltInRecord);
    // Filters by the country chosen above and must precede selectCurrentPlace(), which searches
    // only the filtered rows for the record now in the fields.
    FilterSites();
    selectCurrentPlace();
}

void BuiltInPage::save(SettingsModel& model) const { model.BuiltInRecord = record(); }

}  // namespace kirevan
