// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "core/location/location_record.h"
#include "core/location/site_list.h"

class QCheckBox;
class QComboBox;
class QDate;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTimeZone;

namespace kirevan {

class CountryList;
class DegreeField;
class ZoneField;
struct StringTables;

// A tab of the location dialog that shows one place in fields: its country,
// its name with a selector over the tab's site list, latitude, longitude,
// time zone and daylight saving. The Built-in and the Custom tab are each
// one of these over their own list.
class CoordinatePage : public QWidget {
    Q_OBJECT
public:
    // The objectNames of the page's controls: the language files' keys.
    struct Names {
        const char* country;
        const char* site;
        const char* name;
        const char* latDegrees;
        const char* latMinutes;
        const char* latSeconds;
        const char* latHemisphere;
        const char* lonDegrees;
        const char* lonMinutes;
        const char* lonSeconds;
        const char* lonHemisphere;
        const char* zone;
        const char* dst;
        const char* autoDst;
        const char* countryLabel;
        const char* siteLabel;
        const char* latitudeLabel;
        const char* longitudeLabel;
        const char* zoneLabel;
    };

    // The place as the fields hold it now.
    LocationRecord record() const;
    // Shows a place: clamped to the fields' ranges, the name without
    // control characters. The country selector is left alone.
    void setRecord(const LocationRecord& record);
    // Moves the country selector to the country of that name; an unknown
    // one leaves it where it is.
    void setCountry(const QString& name);
    bool knowsCountry(const QString& name) const;

    // Offers the sites of the chosen country, alphabetically.
    void FilterSites();
    // The selector stands on the page's own place when its list holds it,
    // else on nothing.
    void selectCurrentPlace();
    // The list row chosen in the selector into the fields.
    void loadChosenSite();

    // A number still being typed counts.
    void commitEdits();

    // "Daylight Saving from System Clock", one setting shown on both
    // coordinate pages: set without telling anybody.
    void showAutoDaylightSaving(bool on);
    bool autoDaylightSaving() const;
    // Whether the computer's zone gives this page's daylight saving: the
    // box's tool tip, and the DST box is greyed while it does. `today` is
    // the date the zone's offset is taken on.
    void showSystemZoneFit(const QTimeZone& system, const QDate& today, const StringTables& strings);

signals:
    // The place's coordinates changed (typed, chosen, clicked): the marker
    // follows.
    void coordinatesChanged();
    void zoneChanged();
    // The user ticked or unticked "DST from system clock" on this page.
    void autoDaylightSavingToggled(bool on);

protected:
    // `editable`: the coordinates can be typed (else they come only from the
    // site list and show on grey); the zone and daylight saving always can.
    CoordinatePage(const Names& names, bool editable, const CountryList& countries, QWidget* parent = nullptr);

    // The list the site selector offers, and how one of its rows becomes the
    // page's place.
    virtual const QList<SiteRow>& siteRows() const = 0;
    virtual void loadSiteRow(const SiteRow& row, LocationRecord& record) const = 0;

    // The page's buttons, side by side at the right of its last row.
    void addButtons(std::initializer_list<QPushButton*> buttons);
    // Puts the selector on a row of the list when it is offered; the name
    // stays as typed.
    void selectSite(int row);
    const QList<int>& visibleRows() const { return visibleRows_; }
    QString name() const;
    const CountryList& countries() const { return countries_; }
    ZoneField* zoneField() const { return zone_; }

private:
    void fillSiteSelector();
    // Runs `change` on the site selector unheard; the name field, which is
    // the selector's text, keeps what it shows.
    void keepingName(const std::function<void()>& change);

    const CountryList& countries_;
    QGridLayout* grid_ = nullptr;
    QComboBox* country_ = nullptr;
    QComboBox* site_ = nullptr;
    QLineEdit* name_ = nullptr;
    DegreeField* latDegrees_ = nullptr;
    DegreeField* latMinutes_ = nullptr;
    DegreeField* latSeconds_ = nullptr;
    QComboBox* latHemisphere_ = nullptr;
    DegreeField* lonDegrees_ = nullptr;
    DegreeField* lonMinutes_ = nullptr;
    DegreeField* lonSeconds_ = nullptr;
    QComboBox* lonHemisphere_ = nullptr;
    ZoneField* zone_ = nullptr;
    QCheckBox* dst_ = nullptr;
    QCheckBox* autoDst_ = nullptr;
    QList<int> visibleRows_;  // rows of the site list that the selector offers
};

}  // namespace kirevan
