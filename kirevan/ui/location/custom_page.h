// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include "core/location/custom_list.h"
#include "ui/location/coordinate_page.h"

namespace kirevan {

class MessageBoxes;
struct LookupRow;
struct SettingsModel;

// The Custom tab: a place typed in, clicked on the map, copied from another
// tab, or taken from the user's own list, which its Add and Del buttons
// change.
class CustomPage : public CoordinatePage {
    Q_OBJECT
public:
    CustomPage(const QString& listFolder, const CountryList& countries, MessageBoxes& boxes, QWidget* parent = nullptr);

    // Reads the custom list (making its folder when missing); the error
    // text, or an empty one.
    QString openList();

    // The model's Custom place into the fields, its country and its row
    // chosen in the selectors.
    void load(const SettingsModel& model);
    void save(SettingsModel& model) const;

    void LoadCustomSite() { loadChosenSite(); }
    // The coordinates of a point on the map; name, zone, daylight saving
    // and country stay.
    void MapClick(QPoint mapPoint);
    // The place into the list, under its name; false when the list could
    // not be written (the user was told).
    bool AddToCustomList();
    // The list's row of the place's name out of the list, and its neighbour
    // into the fields.
    void DeleteFromCustomList();
    // A place from the Built-in tab, with its country.
    void takePlace(const LocationRecord& place);
    // A place the online atlas found: its name, coordinates and country; the
    // zone waits for its own answer.
    void takeLookupPlace(const LookupRow& row);
    void setZone(double hours);

signals:
    // The list on disk holds the place now, or no longer: a balloon says so.
    void placeAdded();
    void placeDeleted();

protected:
    const QList<SiteRow>& siteRows() const override { return list_.rows(); }
    void loadSiteRow(const SiteRow& row, LocationRecord& record) const override;

private:
    void showCountry(const QString& name);

    CustomList list_;
    MessageBoxes& boxes_;
};

}  // namespace kirevan
