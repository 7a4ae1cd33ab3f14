// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QString>
#include <memory>

#include "core/location/atlas_lookup.h"
#include "core/location/custom_list.h"
#include "core/location/location_record.h"
#include "core/location/site_list.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace kirevan {

class CountryList;
class DegreeField;
class MessageBoxes;
class SettingsStore;
class TrayIcon;
class WorldMapView;
class ZoneField;
struct SettingsModel;
struct StringTables;

// What the location dialog works with; everything it does not own.
struct LocationDialogContext {
    SettingsModel& model;         // the settings in force: opening loads it, Save applies and stores it
    const CountryList& countries;
    const StringTables& strings;  // the custom list balloons
    MessageBoxes& boxes;
    TrayIcon* tray = nullptr;     // balloons; none: no balloon
    QString programFolder;        // site list, map and marker pictures
    QString settingsFile;         // empty: the user's own settings file
    QString customFolder = CustomList::defaultFolder();
    int lookupTimeoutMs = AtlasLookup::kTransferTimeoutMs;
};

// The location dialog: a world map with a marker, and three tabs: Built-in
// (a place of the shipped site list), Custom (typed in, clicked on the map,
// or from the user's own list) and Internet (the online atlas). Save makes
// the active tab's place the one in force and stores it. Modeless: the clock
// keeps ticking while it is open.
//
// Windows creates it when the user asks for it, calls openDialog() (again
// when it is open already: that reloads it), and on closed() clears
// LocationDialogOpen and releases it with deleteLater().
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(LocationDialogContext context, QWidget* parent = nullptr);
    ~TForm2() override;

    // Opening: the stored settings are loaded into the settings in force and
    // into the dialog (unsaved edits are lost, a running lookup dropped);
    // then the dialog is shown and brought forward.
    void openDialog();

    // The dialog's operations, as its controls call them.
    void PlaceMarker();
    void MapClick(QPoint mapPoint);  // Custom tab only
    void FilterSites(int tab);
    void LoadBuiltInSite();
    void LoadCustomSite();
    bool AddToCustomList();  // false when the list could not be written
    void DeleteFromCustomList();
    void CopyBuiltInToCustom();
    void StartLookup();
    void RequestTimeZone(double latitude, double longitude);
    void CopyLookupToCustom();
    void Save();

    // The tray item "Daylight Saving from System Clock" changed the setting
    // while the dialog is open: both tabs' boxes show it (an unsaved click
    // on them gives way to it).
    void showAutoDaylightSaving(bool on);
    // The dialog's choice of it, which Save stores with the place.
    bool autoDaylightSaving() const;

    // The records as the tabs hold them now.
    LocationRecord builtInRecord() const;
    LocationRecord customRecord() const;
    int activeTab() const;
    const CustomList& customList() const { return customList_; }
    const QList<LookupRow>& lookupRows() const { return lookupRows_; }
    bool awaitingTimeZone() const { return awaitingZone_; }

signals:
    // Save made a new location the one in force (the model's records, tab,
    // the tick of "Daylight Saving from System Clock" and Latitude,
    // Longitude, TimeZone, LocationName, CountryName are set).
    // The main form then does what belongs to it, in this order: shows the
    // country's flag on the MYCITY item (ShowCountryFlag), recomputes the
    // daily times and captions (UpdateDailyTimes(1)), and redraws the open
    // calendar with force (ShowMonth(true)) or, with the calendar closed,
    // clears the year data cache. The dialog stores the location right after.
    void saved();
    // The dialog closed (Save, Cancel, Escape or its close box).
    void closed();

protected:
    void done(int result) override;

private:
    // The controls of one of the two coordinate tabs.
    struct CoordinateTab {
        QComboBox* country = nullptr;
        QComboBox* site = nullptr;
        QLineEdit* name = nullptr;
        DegreeField* latDegrees = nullptr;
        DegreeField* latMinutes = nullptr;
        DegreeField* latSeconds = nullptr;
        QComboBox* latHemisphere = nullptr;
        DegreeField* lonDegrees = nullptr;
        DegreeField* lonMinutes = nullptr;
        DegreeField* lonSeconds = nullptr;
        QComboBox* lonHemisphere = nullptr;
        ZoneField* zone = nullptr;
        QCheckBox* dst = nullptr;
        QCheckBox* autoDst = nullptr;  // daylight saving from the system clock: one setting, shown on both tabs
        QList<int> visibleRows;  // rows of the tab's site list that the selector offers
    };
    struct TabNames;

    QWidget* buildCoordinateTab(CoordinateTab& tab, const TabNames& names, bool editable);
    QWidget* buildInternetTab();
    void setCaptions();
    std::unique_ptr<SettingsStore> openStore() const;

    CoordinateTab& tabFields(int tab);
    const CoordinateTab& tabFields(int tab) const;
    const QList<SiteRow>& siteRows(int tab) const;
    LocationRecord recordOf(const CoordinateTab& tab) const;
    void setRecordFields(CoordinateTab& tab, const LocationRecord& record);
    void setCountry(int tab, const QString& name);
    void fillSiteSelector(int tab);
    // The selector stands on the tab's own place when its list holds it,
    // else on nothing.
    void selectCurrentPlace(int tab);
    void selectSite(int tab, int row);
    void commitEdits();

    void tabChanged();
    void updateSaveEnabled();
    void lookupAnswered(const LookupAnswer& answer);
    void showLookupRows();
    void setBusy(bool busy);
    // Whether the computer's zone gives each tab's daylight saving: the
    // boxes' tool tips, and the DST box is greyed while it does.
    void showSystemZoneFit();
    void showBalloon(const QString& text);

    LocationDialogContext ctx_;
    QList<SiteRow> sites_;
    CustomList customList_;
    QList<LookupRow> lookupRows_;
    AtlasLookup lookup_;
    bool awaitingZone_ = false;
    bool busy_ = false;
    bool centred_ = false;

    WorldMapView* map_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QGroupBox* groupBox_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CoordinateTab builtIn_;
    CoordinateTab custom_;
    QPushButton* copyBuiltInButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QLineEdit* lookupEdit_ = nullptr;
    QPushButton* lookupButton_ = nullptr;
    QTableWidget* lookupGrid_ = nullptr;
    QPushButton* copyLookupButton_ = nullptr;
};

}  // namespace kirevan
