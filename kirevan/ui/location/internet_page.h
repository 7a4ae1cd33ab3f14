// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/location/atlas_lookup.h"
#include "core/location/world_map.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kirevan {

class MessageBoxes;
struct StringTables;

// The Internet tab: a search in the online atlas, its results in a grid,
// and "Copy to custom  list", which hands the chosen result on and asks
// the atlas for that place's time zone. The application's cursor waits
// while a request runs.
class InternetPage : public QWidget {
    Q_OBJECT
public:
    // `service` gives the atlas's address and account, read as each
    // request starts.
    InternetPage(std::function<LookupService()> service, MessageBoxes& boxes, const StringTables& strings,
                 int transferTimeoutMs, QWidget* parent = nullptr);
    ~InternetPage() override;

    // The search for the text typed; a running request is dropped.
    void StartLookup();
    void RequestTimeZone(double latitude, double longitude);
    // The chosen result to the Custom tab (placeCopied), and the request
    // for its time zone.
    void CopyLookupToCustom();
    // Drops a running request, which then reports nothing.
    void abandon();

    // A copied place still waits for its time zone.
    bool awaitingTimeZone() const { return awaitingZone_; }
    // The chosen result's point on the map; none without results.
    std::optional<MapPoint> chosenPoint() const;

signals:
    void placeCopied(const kirevan::LookupRow& row);
    void timeZoneFound(double hours);
    // Another result is chosen, or the results changed: the marker follows.
    void chosenChanged();
    // awaitingTimeZone() may have changed.
    void awaitingChanged();

private:
    void answered(const LookupAnswer& answer);
    void showRows();
    void setBusy(bool busy);

    std::function<LookupService()> service_;
    MessageBoxes& boxes_;
    const StringTables& strings_;
    AtlasLookup lookup_;
    QList<LookupRow> rows_;
    bool awaitingZone_ = false;
    bool busy_ = false;

    QLineEdit* searchEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* copyButton_ = nullptr;
};

}  // namespace kirevan
