// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QString>
#include <memory>

#include "core/location/atlas_lookup.h"
#include "core/location/custom_list.h"
#include "core/location/site_list.h"

class QPushButton;
class QTabWidget;

namespace kirevan {

class BuiltInPage;
class CountryList;
class CustomPage;
class InternetPage;
class MessageBoxes;
class SettingsStore;
class Clock;
class TrayIcon;
class WorldMapView;
struct SettingsModel;
struct StringTables;

// What the location dialog works with; everything it does not own.
struct LocationDialogContext {
    SettingsModel& model;  // the settings in force: opening loads it, Save applies and stores it
    const CountryList& countries;
    const StringTables& strings;  // balloons and messages
    MessageBoxes& boxes;
    const Clock& clock;        // today, for the note on the computer's zone
    TrayIcon* tray = nullptr;  // balloons; none: no balloon
    QString programFolder;     // site list, map and marker pictures
    QString settingsFile;      // empty: the user's own settings file
    QString customFolder = CustomList::defaultFolder();
    int lookupTimeoutMs = AtlasLookup::kTransferTimeoutMs;
};

// The location dialog: a world map with a marker, and three tabs: Built-in
// (a place of the shipped site list), Custom (typed in, clicked on the map,
// or from the user's own list) and Internet (the online atlas). Save makes
// the active tab's place the one in force and stores it. Modeless: the clock
// keeps ticking while it is open. Each tab is a page of its own
// (BuiltInPage, CustomPage, InternetPage) that does its tab's work; the
// dialog holds the map, Save and Cancel, and carries what one tab hands to
// another.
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

    // The marker on the active tab's place (hidden on the Internet tab
    // without results).
    void PlaceMarker();
    void MapClick(QPoint mapPoint);  // Custom tab only
    void Save();

    // The tray item "Daylight Saving from System Clock" changed the setting
    // while the dialog is open: both tabs' boxes show it (an unsaved click
    // on them gives way to it).
    void showAutoDaylightSaving(bool on);
    // The dialog's choice of it, which Save stores with the place.
    bool autoDaylightSaving() const;

    int activeTab() const;
    bool awaitingTimeZone() const;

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
    std::unique_ptr<SettingsStore> openStore() const;
    void copyBuiltInToCustom();
    void copyLookupToCustom(const LookupRow& row);
    void updateSaveEnabled();
    void showSystemZoneFit();
    void showBalloon(const QString& text);

    LocationDialogContext ctx_;
    QList<SiteRow> sites_;
    bool centred_ = false;

    WorldMapView* map_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    BuiltInPage* builtIn_ = nullptr;
    CustomPage* custom_ = nullptr;
    InternetPage* internet_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

}  // namespace kirevan
