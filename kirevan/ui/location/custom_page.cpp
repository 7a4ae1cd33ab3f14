// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/custom_page.h"

#include <algorithm>

#include "core/location/decimal_degrees.h"
#include "core/location/lookup_answer.h"
#include "core/location/site_record.h"
#include "core/location/world_map.h"
#include "core/settings/settings_model.h"
#include "platform/message_boxes.h"
#include "ui/location/dialog_button.h"
#include "ui/location/number_fields.h"

namespace kirevan {
namespace {

// Keeps one editable place in the base page's fields and carries it between the settings model,
// the map, the other tabs and the user's own list. Changes from the map, the atlas and a deletion
// start from record(), alter what they know and go back through setRecord(), so the remaining
// fields survive. Sites are identified by their row in list_, and visibleRows() holds the rows
// that the selector offers. Adding and deleting therefore call FilterSites() before choosing a
// row.
const CoordinatePage::Names kNames{"JvDBSearchComboBox1", "JvDBSearchComboBox2", "JvEdit1",       "JvValidateEdit1",
                                   "JvValidateEdit2",     "JvValidateEdit6",     "JvComboBox1",   "JvValidateEdit3",
                                   "JvValidateEdit4",     "JvValidateEdit7",     "JvComboBox2",   "JvValidateEdit5",
                                   "DSTCheckBox",         "AutoDSTCheckBox",     "CountryLabel1", "SiteLabel1",
                                   "LatitudeLabel1",      "LongitudeLabel1",     "ZoneLabel1"};

}  // namespace

CustomPage::CustomPage(const QString& listFolder, const CountryList& countries, MessageBoxes& boxes, QWidget* parent)
    : CoordinatePage(kNames, true, countries, parent), list_(listFolder), boxes_(boxes) {
    setObjectName(QStringLiteral("TabSheet1"));
    QPushButton* add = dialogButton("JvTransparentButton4", this);
    QPushButton* remove = dialogButton("JvTransparentButton5", this);
    connect(add, &QPushButton::clicked, this, &CustomPage::AddToCustomList);
    connect(remove, &QPushButton::clicked, this, &CustomPage::DeleteFromCustomList);
    addButtons({add, remove});
}

QString CustomPage::openList() { return list_.open(); }

// The qualifier is needed: inside the class the plain name finds the member LoadCustomSite(),
// which takes no arguments and hides the free function.
void CustomPage::loadSiteRow(const SiteRow& row, LocationRecord& record) const { kirevan::LoadCustomSite(row, record); }

void CustomPage::load(const SettingsModel& model) {
    // The country comes first because setRecord() leaves its selector alone and FilterSites()
    // offers only that country's sites. The place can be selected only once those are in.
    setCountry(model.CustomRecord.country);
    setRecord(model.CustomRecord);
    FilterSites();
    selectCurrentPlace();
}

void CustomPage::save(SettingsModel& model) const { model.CustomRecord = record(); }

void CustomPage::MapClick(QPoint mapPoint) {
    LocationRecord r = record();
    applyMapClick(mapPoint, r);
    setRecord(r);
    emit coordinatesChanged();
}

bool CustomPage::AddToCustomList() {
    commitEdits();
    const LocationRecord r = record();
    const CustomList::Change change = list_.add(r, countries().codeOf(r.country));
    // Runs before the error check, so the selector is refilled even when the list could not be
    // written.
    FilterSites();
    selectSite(change.index);
    if (!change.error.isEmpty()) {
        boxes_.error(change.error);
        return false;
    }
    emit placeAdded();
    return true;
}

void CustomPage::DeleteFromCustomList() {
    const QString name = this->name();
    // Taken before the removal, while the name still has its row. A row that is not offered gives
    // -1, raised to 0 here, so the first row offered then counts as the neighbour.
    const int shownAt = std::max(0, static_cast<int>(visibleRows().indexOf(list_.indexOfName(name))));
    const CustomList::Change change = list_.remove(name);
    // Even with nothing deleted the list shows what another program may
    // have changed meanwhile.
    FilterSites();
    if (change.index < 0) return;
    // The neighbour takes the deleted row's place in the selector: the next
    // row shown, else the one before. With none left the fields stay as
    // they are.
    const QList<int>& rows = visibleRows();
    // With three rows offered and the last deleted, shownAt is 2 and two rows remain, so min(2, 1)
    // picks the new last one. With the middle one deleted, shownAt 1 already points at its
    // successor.
    const int neighbour = rows.isEmpty() ? -1 : rows[std::min<qsizetype>(shownAt, rows.size() - 1)];
    if (neighbour >= 0) {
        selectSite(neighbour);
        LocationRecord r = record();
        kirevan::LoadCustomSite(list_.rows()[neighbour], r);
        setRecord(r);
        emit coordinatesChanged();
    }
    // By now the selector and fields have moved on; an error only replaces placeDeleted() with a
    // message.
    if (!change.error.isEmpty()) {
        boxes_.error(change.error);
        return;
    }
    emit placeDeleted();
}

void CustomPage::takePlace(const LocationRecord& place) {
    setRecord(place);
    showCountry(place.country);
}

void CustomPage::takeLookupPlace(const LookupRow& row) {
    LocationRecord r = record();
    setCoordinates(r, row.latitude(), row.longitude());
    r.name = row.city.left(LocationRecord::kMaxNameLength);
    setRecord(r);
    showCountry(row.country);
}

// A known country is chosen, and its places offered; an unknown one leaves
// both as they are.
void CustomPage::showCountry(const QString& name) {
    if (!knowsCountry(name)) return;
    setCountry(name);
    FilterSites();
}

void CustomPage::setZone(double hours) { zoneField()->setValue(zoneFieldValue(hours)); }

}  // namespace kirevan
