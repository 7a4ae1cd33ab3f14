// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/coordinate_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <tuple>

#include "core/location/country_list.h"
#include "core/location/place_order.h"
#include "core/location/site_record.h"
#include "core/sun/system_zone_note.h"
#include "core/sun/zone_in_force.h"
#include "ui/location/number_fields.h"

namespace kirevan {
namespace {

// Builds and runs the form for one place: country, name, coordinates, zone and daylight saving.
// The chosen country narrows the site list to visibleRows_, and the site selector shows those
// rows, each item holding its row number in siteRows(). Choosing a site sends the fields through
// record(), loadSiteRow() and setRecord(), then reports new coordinates. The name field is the
// selector's own line edit, so code that changes the selector goes through keepingName(). The
// constructor leaves the selector empty; it is filled once FilterSites() runs.
struct DegreeSigns {
    const char* degrees = "\u00b0";
    const char* minutes = "\u2032";
    const char* seconds = "\u2033";
};

QLabel* sign(const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setContentsMargins(1, 0, 4, 0);
    return l;
}

// A field's caption, which is also the field's name for a screen reader.
QLabel* label(const char* objectName, QWidget* parent, QWidget* field = nullptr) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(objectName));
    l->setBuddy(field);
    l->setContentsMargins(0, 0, 6, 0);
    return l;
}

// Coordinates that come only from the site list: they read like the other
// fields but sit on grey, and cannot be changed.
void showReadOnly(QWidget* w) {
    QPalette p = w->palette();
    const QColor grey(0xf2, 0xf2, 0xf2);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, grey);
        p.setColor(g, QPalette::Button, grey);
        // The active text colour goes to the disabled group too, or the disabled hemisphere boxes
        // would show faint text beside the read-only fields.
        p.setColor(g, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
        p.setColor(g, QPalette::ButtonText, p.color(QPalette::Active, QPalette::ButtonText));
    }
    w->setPalette(p);
}

QComboBox* hemisphereBox(const char* objectName, const char* first, const char* second, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->addItem(QLatin1String(first));
    box->addItem(QLatin1String(second));
    return box;
}

// A field just wide enough for the text `widest`.
void fitWidth(QWidget* field, const QString& widest) {
    const int text = field->fontMetrics().horizontalAdvance(widest);
    field->setFixedWidth(text + 16);
}

}  // namespace

// `editable` governs the name, the coordinates and the hemispheres. The country, the site
// selector, the zone and daylight saving can be changed either way.
CoordinatePage::CoordinatePage(const Names& n, bool editable, const CountryList& countries, QWidget* parent)
    : QWidget(parent), countries_(countries) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(10, 10, 10, 10);
    grid_->setHorizontalSpacing(2);
    grid_->setVerticalSpacing(8);

    country_ = new QComboBox(this);
    country_->setObjectName(QLatin1String(n.country));
    country_->setMaxVisibleItems(20);
    // Alphabetical for the user's language, the row for all countries first;
    // each item keeps its row in the country list.
    const QList<CountryList::Country>& countryRows = countries_.rows();
    QList<int> countryOrder;
    for (int i = 0; i < countryRows.size(); ++i)
        if (countryRows[i].code != QLatin1String(kAllCountriesCode)) countryOrder << i;
    sortByPlaceName(countryOrder, [&countryRows](int i) { return countryRows[i].name; });
    for (int i = 0; i < countryRows.size(); ++i)
        if (countryRows[i].code == QLatin1String(kAllCountriesCode)) countryOrder.prepend(i);
    for (int i : countryOrder) country_->addItem(countryRows[i].name, i);
    country_->setMinimumContentsLength(12);
    // Keeps a long country name from setting the box's width, and with it the page's.
    country_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    // The site selector is an editable box whose text is the name field, so
    // only its drop-down button shows beside the name.
    site_ = new QComboBox(this);
    site_->setObjectName(QLatin1String(n.site));
    site_->setEditable(true);
    site_->setInsertPolicy(QComboBox::NoInsert);
    site_->setMaxVisibleItems(20);
    site_->setMinimumContentsLength(14);
    site_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    name_ = new QLineEdit(site_);
    name_->setObjectName(QLatin1String(n.name));
    name_->setMaxLength(LocationRecord::kMaxNameLength);
    // The box must be editable to have a line edit at all; this is what stops typing on a page
    // with fixed places.
    name_->setReadOnly(!editable);
    site_->setLineEdit(name_);
    // Has to follow setLineEdit(), which gives the line edit a default completer.
    site_->setCompleter(nullptr);  // the name is free text, never completed behind the user's back

    latDegrees_ = new DegreeField(75, this);
    latMinutes_ = new DegreeField(59, this);
    latSeconds_ = new DegreeField(59, this);
    // The order of the items matters: record() stores the index, so 0 is N or E and 1 is S or W.
    latHemisphere_ = hemisphereBox(n.latHemisphere, "N", "S", this);
    lonDegrees_ = new DegreeField(179, this);
    lonMinutes_ = new DegreeField(59, this);
    lonSeconds_ = new DegreeField(59, this);
    lonHemisphere_ = hemisphereBox(n.lonHemisphere, "E", "W", this);
    const std::pair<DegreeField*, const char*> fields[] = {{latDegrees_, n.latDegrees}, {latMinutes_, n.latMinutes},
                                                           {latSeconds_, n.latSeconds}, {lonDegrees_, n.lonDegrees},
                                                           {lonMinutes_, n.lonMinutes}, {lonSeconds_, n.lonSeconds}};
    for (const auto& [field, name] : fields) {
        field->setObjectName(QLatin1String(name));
        field->setReadOnly(!editable);
        fitWidth(field, QStringLiteral("000"));
        if (!editable) showReadOnly(field);
    }
    for (QComboBox* box : {latHemisphere_, lonHemisphere_}) {
        // A combo box has no read-only mode, so it is disabled instead.
        box->setEnabled(editable);
        if (!editable) showReadOnly(box);
    }
    if (!editable) showReadOnly(name_);

    zone_ = new ZoneField(this);
    zone_->setObjectName(QLatin1String(n.zone));
    fitWidth(zone_, QStringLiteral("-12.75"));
    dst_ = new QCheckBox(this);
    dst_->setObjectName(QLatin1String(n.dst));
    dst_->setLayoutDirection(Qt::RightToLeft);  // the caption at the left of the box
    autoDst_ = new QCheckBox(this);
    autoDst_->setObjectName(QLatin1String(n.autoDst));
    autoDst_->setLayoutDirection(Qt::RightToLeft);

    const DegreeSigns signs;
    // Country and place over the whole width; below them latitude and
    // longitude, with the zone and daylight saving beside them; the page's
    // buttons at the bottom right (row 5).
    grid_->addWidget(label(n.countryLabel, this, country_), 0, 0);
    grid_->addWidget(country_, 0, 1, 1, 11);
    grid_->addWidget(label(n.siteLabel, this, site_), 1, 0);
    grid_->addWidget(site_, 1, 1, 1, 11);
    // Fields take the odd columns 1 to 7 and signs the even ones between, so latitude and
    // longitude line up. The caption belongs to the degrees field.
    const auto coordinateRow = [&](int row, const char* labelName, DegreeField* d, DegreeField* m, DegreeField* s,
                                   QComboBox* hemisphere) {
        grid_->addWidget(label(labelName, this, d), row, 0);
        grid_->addWidget(d, row, 1);
        grid_->addWidget(sign(signs.degrees, this), row, 2);
        grid_->addWidget(m, row, 3);
        grid_->addWidget(sign(signs.minutes, this), row, 4);
        grid_->addWidget(s, row, 5);
        grid_->addWidget(sign(signs.seconds, this), row, 6);
        grid_->addWidget(hemisphere, row, 7);
    };
    coordinateRow(2, n.latitudeLabel, latDegrees_, latMinutes_, latSeconds_, latHemisphere_);
    coordinateRow(3, n.longitudeLabel, lonDegrees_, lonMinutes_, lonSeconds_, lonHemisphere_);
    grid_->addItem(new QSpacerItem(24, 0, QSizePolicy::Expanding), 2, 8);
    grid_->addWidget(label(n.zoneLabel, this, zone_), 2, 9);
    grid_->addWidget(zone_, 2, 10);
    // The two daylight-saving boxes one above the other, under the zone
    // field (the boxes' right-to-left direction mirrors the alignment).
    grid_->addWidget(dst_, 3, 9, 1, 2, Qt::AlignLeft);
    grid_->addWidget(autoDst_, 4, 9, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid_->setColumnStretch(11, 1);
    // Row 4 takes the spare height, which pushes the buttons in row 5 to the bottom; the box in
    // row 4 is aligned to the top to stay under its neighbour.
    grid_->setRowStretch(4, 1);

    connect(autoDst_, &QCheckBox::toggled, this, &CoordinatePage::autoDaylightSavingToggled);
    connect(zone_, &QDoubleSpinBox::valueChanged, this, &CoordinatePage::zoneChanged);
    // This signal comes only from the user's choice. After setCountry(), the caller has to run
    // FilterSites() itself.
    connect(country_, &QComboBox::activated, this, &CoordinatePage::FilterSites);
    // Typed coordinates move the marker as they change.
    for (DegreeField* f : {latDegrees_, latMinutes_, latSeconds_, lonDegrees_, lonMinutes_, lonSeconds_})
        connect(f, &QSpinBox::valueChanged, this, &CoordinatePage::coordinatesChanged);
    for (QComboBox* hemisphere : {latHemisphere_, lonHemisphere_})
        connect(hemisphere, &QComboBox::currentIndexChanged, this, &CoordinatePage::coordinatesChanged);
    // Choosing the current site again also counts, and loads its listed values once more.
    connect(site_, &QComboBox::activated, this, &CoordinatePage::loadChosenSite);
}

// The row fills one fixed place in the grid, so a page passes all its buttons in a single call.
void CoordinatePage::addButtons(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    grid_->addLayout(row, 5, 0, 1, 12);
}

QString CoordinatePage::name() const { return name_->text(); }

// The country is the text of the selector, not that of the record last given to setRecord().
LocationRecord CoordinatePage::record() const {
    LocationRecord r;
    r.name = name_->text();
    r.country = country_->currentText();
    r.latDegrees = latDegrees_->value();
    r.latMinutes = latMinutes_->value();
    r.latSeconds = latSeconds_->value();
    r.latHemisphere = latHemisphere_->currentIndex();
    r.lonDegrees = lonDegrees_->value();
    r.lonMinutes = lonMinutes_->value();
    r.lonSeconds = lonSeconds_->value();
    r.lonHemisphere = lonHemisphere_->currentIndex();
    r.zoneHours = zone_->value();
    r.dstActive = dst_->isChecked();
    return r;
}

// Works on a clamped copy, so the caller's record stays as it is. The country is not applied here;
// that is left to setCountry().
void CoordinatePage::setRecord(const LocationRecord& record) {
    LocationRecord r = record;
    r.clamp();
    name_->setText(withoutControlCharacters(r.name));
    // Shows a long name from its beginning.
    name_->setCursorPosition(0);
    latDegrees_->setValue(r.latDegrees);
    latMinutes_->setValue(r.latMinutes);
    latSeconds_->setValue(r.latSeconds);
    latHemisphere_->setCurrentIndex(r.latHemisphere);
    lonDegrees_->setValue(r.lonDegrees);
    lonMinutes_->setValue(r.lonMinutes);
    lonSeconds_->setValue(r.lonSeconds);
    lonHemisphere_->setCurrentIndex(r.lonHemisphere);
    zone_->setValue(zoneFieldValue(r.zoneHours));
    dst_->setChecked(r.dstActive);
}

bool CoordinatePage::knowsCountry(const QString& name) const { return countries_.indexOfName(name) >= 0; }

// Goes from the name to the row in the country list and from there to the item, as the items are
// sorted differently. An unknown name gives a negative row, which no item holds, so the choice
// stays.
void CoordinatePage::setCountry(const QString& name) {
    const int item = country_->findData(countries_.indexOfName(name));
    if (item >= 0) country_->setCurrentIndex(item);
}

void CoordinatePage::FilterSites() {
    // The index is tested first because the missing data of an empty choice would turn into 0, a
    // valid row.
    const int country = country_->currentIndex() >= 0 ? country_->currentData().toInt() : -1;
    const QString code =
        country >= 0 && country < countries_.rows().size() ? countries_.rows()[country].code : QString();
    const QList<SiteRow>& rows = siteRows();
    visibleRows_ = kirevan::FilterSites(rows, code);
    // Only the order of the row numbers changes. If rows 4 and 9 are visible and 9 sorts first,
    // the list becomes 9, 4, and item 0 of the selector stands for row 9.
    sortByPlaceName(visibleRows_, [&rows](int row) { return rows[row].name; });
    fillSiteSelector();
}

// The selector offers the visible rows; its text stays the name field's.
void CoordinatePage::fillSiteSelector() {
    keepingName([this] {
        site_->clear();
        const QList<SiteRow>& rows = siteRows();
        for (int row : visibleRows_) site_->addItem(rows[row].name, row);
        // The first row becomes current even if the name field shows another place;
        // selectCurrentPlace() or selectSite() sets the matching one.
        site_->setCurrentIndex(visibleRows_.isEmpty() ? -1 : 0);
    });
}

// Clearing the selector or changing its index rewrites its line edit, which is the name field. The
// text is therefore taken before the change and put back after it, with the selector's signals
// blocked meanwhile.
void CoordinatePage::keepingName(const std::function<void()>& change) {
    const QString name = name_->text();
    const QSignalBlocker block(site_);
    change();
    name_->setText(name);
    name_->setCursorPosition(0);
}

void CoordinatePage::selectCurrentPlace() {
    const LocationRecord shown = record();
    const QList<SiteRow>& rows = siteRows();
    // The row of that name, and of those coordinates when several share it.
    int match = -1;
    for (int row : visibleRows_) {
        if (rows[row].name != shown.name) continue;
        // Starts from the shown record, so anything loadSiteRow() does not set counts as equal.
        LocationRecord listed = shown;
        loadSiteRow(rows[row], listed);
        // The fields hold clamped values, so the listed ones are clamped too before they are
        // compared.
        listed.clamp();
        const auto place = [](const LocationRecord& r) {
            return std::tie(r.latDegrees, r.latMinutes, r.latSeconds, r.latHemisphere, r.lonDegrees, r.lonMinutes,
                            r.lonSeconds, r.lonHemisphere);
        };
        // The first row of the name is taken, then replaced by one whose coordinates agree. With
        // rows 4 and 9 of the same name and the fields at row 9's place, match goes from 4 to 9;
        // if neither agrees, it stays 4.
        if (match < 0 || place(listed) == place(shown)) match = row;
        if (place(listed) == place(shown)) break;
    }
    // Turns the row number into the item's position. Without a match nothing is chosen, and the
    // name stays in the field.
    keepingName([&] { site_->setCurrentIndex(match >= 0 ? visibleRows_.indexOf(match) : -1); });
}

// `row` counts in siteRows(). A row the country filter hides changes nothing.
void CoordinatePage::selectSite(int row) {
    const int i = visibleRows_.indexOf(row);
    if (i >= 0) keepingName([&] { site_->setCurrentIndex(i); });
}

void CoordinatePage::loadChosenSite() {
    const int row = site_->currentData().toInt();
    // Without a current item the data reads as 0, a valid row, so the index needs its own test.
    if (site_->currentIndex() < 0 || row < 0 || row >= siteRows().size()) return;
    // Begins with the fields' present values, so whatever the site row does not set is kept.
    LocationRecord r = record();
    loadSiteRow(siteRows()[row], r);
    setRecord(r);
    // Sent once all fields are set, and also when the site's values equal the old ones and no
    // field reported a change.
    emit coordinatesChanged();
}

// Turns text still being typed into the fields' values. Call it before record() when the user may
// not have left the field, or the value read can be the one before the typing.
void CoordinatePage::commitEdits() {
    for (QAbstractSpinBox* f : std::initializer_list<QAbstractSpinBox*>{latDegrees_, latMinutes_, latSeconds_,
                                                                        lonDegrees_, lonMinutes_, lonSeconds_, zone_})
        f->interpretText();
}

// Blocked so that showing a stored choice does not emit autoDaylightSavingToggled() as if the user
// had made it.
void CoordinatePage::showAutoDaylightSaving(bool on) {
    const QSignalBlocker block(autoDst_);
    autoDst_->setChecked(on);
}

bool CoordinatePage::autoDaylightSaving() const { return autoDst_->isChecked(); }

// The result depends on the zone, the automatic box, the system's zone and the date, so it must be
// called again when one of them changes.
void CoordinatePage::showSystemZoneFit(const QTimeZone& system, const QDate& today, const StringTables& strings) {
    const double zone = zone_->value();
    autoDst_->setToolTip(systemZoneNote(zone, system, today, strings));
    // The manual box is locked only when automatic is on and the system's zone applies to the zone
    // in the field. Its tick is left as it was.
    const bool fromSystem = autoDst_->isChecked() && systemZoneFit(zone, system, today) == SystemZoneFit::Applies;
    dst_->setEnabled(!fromSystem);
}

}  // namespace kirevan
