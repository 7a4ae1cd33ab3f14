// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/location_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "core/location/country_list.h"
#include "core/location/decimal_degrees.h"
#include "core/location/place_order.h"
#include "core/location/site_record.h"
#include "core/location/world_map.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_store.h"
#include "core/sun/system_zone_note.h"
#include "core/sun/zone_in_force.h"
#include "core/text/captions.h"
#include "core/text/string_tables.h"
#include "platform/message_boxes.h"
#include "platform/tray_icon.h"
#include "ui/location/number_fields.h"
#include "ui/location/world_map_view.h"
#include "ui/text/caption_applier.h"

namespace kirevan {
namespace {

constexpr int kBalloonMs = 3000;
constexpr int kLookupColumns = 4;

// The lookup's messages.
const char* const kNoConnectionText = "Sorry, there is a problem with Internet connection";
const char* const kConnectionErrorText = "Connection Error";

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

QLabel* label(const char* objectName, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(objectName));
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

QPushButton* button(const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setAutoDefault(false);  // Enter belongs to the field it is typed in
    return b;
}

// A field just wide enough for the text `widest`.
void fitWidth(QWidget* field, const QString& widest) {
    const int text = field->fontMetrics().horizontalAdvance(widest);
    field->setFixedWidth(text + 16);
}

}  // namespace

struct TForm2::TabNames {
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

TForm2::TForm2(LocationDialogContext context, QWidget* parent)
    : QDialog(parent), ctx_(std::move(context)), customList_(ctx_.customFolder) {
    setObjectName(QStringLiteral("TForm2"));
    setModal(false);
    setSizeGripEnabled(false);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The lists, before anything else.
    sites_ = readSiteList(QDir(ctx_.programFolder).filePath(QStringLiteral("sitelist.csv")));
    const QString folderError = customList_.open();

    map_ = new WorldMapView(ctx_.programFolder, this);
    map_->setObjectName(QStringLiteral("JvImage1"));
    map_->marker()->setObjectName(QStringLiteral("JvImage2"));
    connect(map_, &WorldMapView::pressed, this, &TForm2::MapClick);

    groupBox_ = new QGroupBox(this);
    groupBox_->setObjectName(QStringLiteral("JvGroupBox1"));
    tabs_ = new QTabWidget(groupBox_);
    tabs_->setObjectName(QStringLiteral("JvPageControl1"));
    tabs_->setTabPosition(QTabWidget::West);
    tabs_->setDocumentMode(false);

    const TabNames builtInNames{"JvDBSearchComboBox3", "JvDBSearchComboBox4", "JvEdit2", "JvValidateEdit9",
                                "JvValidateEdit10", "JvValidateEdit11", "JvComboBox4", "JvValidateEdit8",
                                "JvValidateEdit13", "JvValidateEdit12", "JvComboBox5", "JvValidateEdit14",
                                "JvCheckBox1", "BAutoDSTCheckBox", "CountryLabel2", "SiteLabel2", "LatitudeLabel2",
                                "LongitudeLabel2", "ZoneLabel2"};
    const TabNames customNames{"JvDBSearchComboBox1", "JvDBSearchComboBox2", "JvEdit1", "JvValidateEdit1",
                               "JvValidateEdit2", "JvValidateEdit6", "JvComboBox1", "JvValidateEdit3",
                               "JvValidateEdit4", "JvValidateEdit7", "JvComboBox2", "JvValidateEdit5",
                               "DSTCheckBox", "AutoDSTCheckBox", "CountryLabel1", "SiteLabel1", "LatitudeLabel1",
                               "LongitudeLabel1", "ZoneLabel1"};
    QWidget* builtInPage = buildCoordinateTab(builtIn_, builtInNames, false);
    builtInPage->setObjectName(QStringLiteral("TabSheet2"));
    QWidget* customPage = buildCoordinateTab(custom_, customNames, true);
    customPage->setObjectName(QStringLiteral("TabSheet1"));
    QWidget* internetPage = buildInternetTab();
    internetPage->setObjectName(QStringLiteral("TabSheet3"));
    tabs_->addTab(builtInPage, QString());  // BuiltInTab
    tabs_->addTab(customPage, QString());   // CustomTab
    tabs_->addTab(internetPage, QString()); // InternetTab

    // The Built-in tab's buttons and the Custom tab's, on the right of their
    // last row.
    copyBuiltInButton_ = button("JvTransparentButton6", builtInPage);
    connect(copyBuiltInButton_, &QPushButton::clicked, this, &TForm2::CopyBuiltInToCustom);
    static_cast<QGridLayout*>(builtInPage->layout())->addWidget(copyBuiltInButton_, 5, 0, 1, 12, Qt::AlignRight);
    addButton_ = button("JvTransparentButton4", customPage);
    deleteButton_ = button("JvTransparentButton5", customPage);
    connect(addButton_, &QPushButton::clicked, this, &TForm2::AddToCustomList);
    connect(deleteButton_, &QPushButton::clicked, this, &TForm2::DeleteFromCustomList);
    auto* customButtons = new QHBoxLayout;
    customButtons->setSpacing(6);
    customButtons->addStretch();
    customButtons->addWidget(addButton_);
    customButtons->addWidget(deleteButton_);
    static_cast<QGridLayout*>(customPage->layout())->addLayout(customButtons, 5, 0, 1, 12);

    auto* groupLayout = new QVBoxLayout(groupBox_);
    groupLayout->setContentsMargins(6, 6, 6, 6);
    groupLayout->addWidget(tabs_);

    saveButton_ = button("JvTransparentButton1", this);
    QFont bold = saveButton_->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    saveButton_->setFont(bold);
    saveButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cancelButton_ = button("JvTransparentButton2", this);
    cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* b : {saveButton_, cancelButton_}) b->setMinimumSize(89, 33);
    connect(saveButton_, &QPushButton::clicked, this, &TForm2::Save);
    connect(cancelButton_, &QPushButton::clicked, this, &TForm2::reject);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(15);
    buttons->addSpacing(16);
    buttons->addWidget(saveButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(7);
    bottom->addWidget(groupBox_, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);
    layout->addWidget(map_, 0, Qt::AlignHCenter);
    layout->addLayout(bottom);
    // A window of fixed size that grows with longer translated texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(tabs_, &QTabWidget::currentChanged, this, &TForm2::tabChanged);
    connect(&lookup_, &AtlasLookup::answered, this, &TForm2::lookupAnswered);
    lookup_.setTransferTimeout(ctx_.lookupTimeoutMs);

    setCaptions();
    // The site selectors and the daylight-saving hints are filled by
    // openDialog(), which loads the place they depend on.
    if (!folderError.isEmpty()) ctx_.boxes.error(folderError);
}

TForm2::~TForm2() {
    lookup_.abandon();
    setBusy(false);
}

QWidget* TForm2::buildCoordinateTab(CoordinateTab& t, const TabNames& n, bool editable) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(8);

    t.country = new QComboBox(page);
    t.country->setObjectName(QLatin1String(n.country));
    t.country->setMaxVisibleItems(20);
    // Alphabetical for the user's language, the row for all countries first;
    // each item keeps its row in the country list.
    const QList<CountryList::Country>& countryRows = ctx_.countries.rows();
    QList<int> countryOrder;
    for (int i = 0; i < countryRows.size(); ++i)
        if (countryRows[i].code != QLatin1String(kAllCountriesCode)) countryOrder << i;
    sortByPlaceName(countryOrder, [&countryRows](int i) { return countryRows[i].name; });
    for (int i = 0; i < countryRows.size(); ++i)
        if (countryRows[i].code == QLatin1String(kAllCountriesCode)) countryOrder.prepend(i);
    for (int i : countryOrder) t.country->addItem(countryRows[i].name, i);
    t.country->setMinimumContentsLength(12);
    t.country->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    // The site selector is an editable box whose text is the name field, so
    // only its drop-down button shows beside the name.
    t.site = new QComboBox(page);
    t.site->setObjectName(QLatin1String(n.site));
    t.site->setEditable(true);
    t.site->setInsertPolicy(QComboBox::NoInsert);
    t.site->setMaxVisibleItems(20);
    t.site->setMinimumContentsLength(14);
    t.site->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    t.name = new QLineEdit(t.site);
    t.name->setObjectName(QLatin1String(n.name));
    t.name->setMaxLength(LocationRecord::kMaxNameLength);
    t.name->setReadOnly(!editable);
    t.site->setLineEdit(t.name);
    t.site->setCompleter(nullptr);  // the name is free text, never completed behind the user's back

    t.latDegrees = new DegreeField(75, page);
    t.latMinutes = new DegreeField(59, page);
    t.latSeconds = new DegreeField(59, page);
    t.latHemisphere = hemisphereBox(n.latHemisphere, "N", "S", page);
    t.lonDegrees = new DegreeField(179, page);
    t.lonMinutes = new DegreeField(59, page);
    t.lonSeconds = new DegreeField(59, page);
    t.lonHemisphere = hemisphereBox(n.lonHemisphere, "E", "W", page);
    const std::pair<DegreeField*, const char*> fields[] = {
        {t.latDegrees, n.latDegrees}, {t.latMinutes, n.latMinutes}, {t.latSeconds, n.latSeconds},
        {t.lonDegrees, n.lonDegrees}, {t.lonMinutes, n.lonMinutes}, {t.lonSeconds, n.lonSeconds}};
    for (const auto& [field, name] : fields) {
        field->setObjectName(QLatin1String(name));
        field->setReadOnly(!editable);
        fitWidth(field, QStringLiteral("000"));
        if (!editable) showReadOnly(field);
    }
    for (QComboBox* box : {t.latHemisphere, t.lonHemisphere}) {
        box->setEnabled(editable);
        if (!editable) showReadOnly(box);
    }
    if (!editable) showReadOnly(t.name);

    t.zone = new ZoneField(page);
    t.zone->setObjectName(QLatin1String(n.zone));
    fitWidth(t.zone, QStringLiteral("-12.75"));
    t.dst = new QCheckBox(page);
    t.dst->setObjectName(QLatin1String(n.dst));
    t.dst->setLayoutDirection(Qt::RightToLeft);  // the caption at the left of the box
    t.autoDst = new QCheckBox(page);
    t.autoDst->setObjectName(QLatin1String(n.autoDst));
    t.autoDst->setLayoutDirection(Qt::RightToLeft);

    const DegreeSigns signs;
    // Country and place over the whole width; below them latitude and
    // longitude, with the zone and daylight saving beside them; the tab's
    // buttons at the bottom right (added by the caller, row 5).
    grid->addWidget(label(n.countryLabel, page), 0, 0);
    grid->addWidget(t.country, 0, 1, 1, 11);
    grid->addWidget(label(n.siteLabel, page), 1, 0);
    grid->addWidget(t.site, 1, 1, 1, 11);
    const auto coordinateRow = [&](int row, const char* labelName, DegreeField* d, DegreeField* m, DegreeField* s,
                                   QComboBox* hemisphere) {
        grid->addWidget(label(labelName, page), row, 0);
        grid->addWidget(d, row, 1);
        grid->addWidget(sign(signs.degrees, page), row, 2);
        grid->addWidget(m, row, 3);
        grid->addWidget(sign(signs.minutes, page), row, 4);
        grid->addWidget(s, row, 5);
        grid->addWidget(sign(signs.seconds, page), row, 6);
        grid->addWidget(hemisphere, row, 7);
    };
    coordinateRow(2, n.latitudeLabel, t.latDegrees, t.latMinutes, t.latSeconds, t.latHemisphere);
    coordinateRow(3, n.longitudeLabel, t.lonDegrees, t.lonMinutes, t.lonSeconds, t.lonHemisphere);
    grid->addItem(new QSpacerItem(24, 0, QSizePolicy::Expanding), 2, 8);
    grid->addWidget(label(n.zoneLabel, page), 2, 9);
    grid->addWidget(t.zone, 2, 10);
    // The two daylight-saving boxes one above the other, under the zone
    // field (the boxes' right-to-left direction mirrors the alignment).
    grid->addWidget(t.dst, 3, 9, 1, 2, Qt::AlignLeft);
    grid->addWidget(t.autoDst, 4, 9, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->setColumnStretch(11, 1);
    grid->setRowStretch(4, 1);

    const int tab = editable ? CustomTab : BuiltInTab;
    connect(t.autoDst, &QCheckBox::toggled, this, [this](bool on) { showAutoDaylightSaving(on); });
    connect(t.zone, &QDoubleSpinBox::valueChanged, this, &TForm2::showSystemZoneFit);
    connect(t.country, &QComboBox::activated, this, [this, tab] { FilterSites(tab); });
    // Typed coordinates move the marker as they change.
    const auto moveMarker = [this, tab] {
        if (activeTab() == tab) PlaceMarker();
    };
    for (DegreeField* f : {t.latDegrees, t.latMinutes, t.latSeconds, t.lonDegrees, t.lonMinutes, t.lonSeconds})
        connect(f, &QSpinBox::valueChanged, this, moveMarker);
    for (QComboBox* hemisphere : {t.latHemisphere, t.lonHemisphere})
        connect(hemisphere, &QComboBox::currentIndexChanged, this, moveMarker);
    connect(t.site, &QComboBox::activated, this, [this, tab] {
        if (tab == BuiltInTab) LoadBuiltInSite();
        else LoadCustomSite();
    });
    return page;
}

QWidget* TForm2::buildInternetTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);

    lookupEdit_ = new QLineEdit(page);
    lookupEdit_->setObjectName(QStringLiteral("LookupEdit"));
    lookupEdit_->setMaxLength(30);
    lookupEdit_->setClearButtonEnabled(true);
    connect(lookupEdit_, &QLineEdit::returnPressed, this, &TForm2::StartLookup);
    lookupButton_ = button("JvTransparentButton3", page);
    connect(lookupButton_, &QPushButton::clicked, this, &TForm2::StartLookup);
    copyLookupButton_ = button("JvTransparentButton7", page);
    connect(copyLookupButton_, &QPushButton::clicked, this, &TForm2::CopyLookupToCustom);

    lookupGrid_ = new QTableWidget(0, kLookupColumns, page);
    lookupGrid_->setObjectName(QStringLiteral("LookupGrid"));
    lookupGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lookupGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lookupGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    lookupGrid_->setShowGrid(true);
    lookupGrid_->setWordWrap(false);
    lookupGrid_->verticalHeader()->hide();
    lookupGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lookupGrid_->verticalHeader()->setDefaultSectionSize(std::max(17, fontMetrics().height() + 2));
    lookupGrid_->horizontalHeader()->setHighlightSections(false);
    // CITY takes what the others leave; the coordinates always fit.
    lookupGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lookupGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lookupGrid_->horizontalHeader()->setStretchLastSection(false);
    lookupGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const char* const columns[kLookupColumns] = {"LookupGridCITY", "LookupGridCOUNTRY", "LookupGridLAT", "LookupGridLON"};
    for (int c = 0; c < kLookupColumns; ++c) {
        auto* header = new QTableWidgetItem;
        header->setData(Qt::UserRole, QLatin1String(columns[c]));
        lookupGrid_->setHorizontalHeaderItem(c, header);
    }
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("-000.00000")) + 12;
    lookupGrid_->setColumnWidth(1, 110);
    lookupGrid_->setColumnWidth(2, digits);
    lookupGrid_->setColumnWidth(3, digits);
    lookupGrid_->setMinimumHeight(lookupGrid_->horizontalHeader()->sizeHint().height() +
                                  3 * lookupGrid_->verticalHeader()->defaultSectionSize() + 4);
    connect(lookupGrid_, &QTableWidget::currentCellChanged, this, [this] { PlaceMarker(); });

    grid->addWidget(lookupEdit_, 0, 0);
    grid->addWidget(lookupButton_, 0, 1);
    grid->addWidget(copyLookupButton_, 0, 2);
    grid->addWidget(lookupGrid_, 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    copyLookupButton_->setEnabled(false);
    return page;
}

void TForm2::setCaptions() {
    applyCaptions(CaptionTable::english(), objectName(), {this});
}

std::unique_ptr<SettingsStore> TForm2::openStore() const {
    return ctx_.settingsFile.isEmpty() ? std::make_unique<SettingsStore>()
                                       : std::make_unique<SettingsStore>(ctx_.settingsFile);
}

TForm2::CoordinateTab& TForm2::tabFields(int tab) { return tab == BuiltInTab ? builtIn_ : custom_; }
const TForm2::CoordinateTab& TForm2::tabFields(int tab) const { return tab == BuiltInTab ? builtIn_ : custom_; }
const QList<SiteRow>& TForm2::siteRows(int tab) const { return tab == BuiltInTab ? sites_ : customList_.rows(); }

int TForm2::activeTab() const { return tabs_->currentIndex(); }

LocationRecord TForm2::recordOf(const CoordinateTab& t) const {
    LocationRecord r;
    r.name = t.name->text();
    r.country = t.country->currentText();
    r.latDegrees = t.latDegrees->value();
    r.latMinutes = t.latMinutes->value();
    r.latSeconds = t.latSeconds->value();
    r.latHemisphere = t.latHemisphere->currentIndex();
    r.lonDegrees = t.lonDegrees->value();
    r.lonMinutes = t.lonMinutes->value();
    r.lonSeconds = t.lonSeconds->value();
    r.lonHemisphere = t.lonHemisphere->currentIndex();
    r.zoneHours = t.zone->value();
    r.dstActive = t.dst->isChecked();
    return r;
}

LocationRecord TForm2::builtInRecord() const { return recordOf(builtIn_); }
LocationRecord TForm2::customRecord() const { return recordOf(custom_); }

void TForm2::setRecordFields(CoordinateTab& t, const LocationRecord& record) {
    LocationRecord r = record;
    r.clamp();
    t.name->setText(withoutControlCharacters(r.name));
    t.name->setCursorPosition(0);
    t.latDegrees->setValue(r.latDegrees);
    t.latMinutes->setValue(r.latMinutes);
    t.latSeconds->setValue(r.latSeconds);
    t.latHemisphere->setCurrentIndex(r.latHemisphere);
    t.lonDegrees->setValue(r.lonDegrees);
    t.lonMinutes->setValue(r.lonMinutes);
    t.lonSeconds->setValue(r.lonSeconds);
    t.lonHemisphere->setCurrentIndex(r.lonHemisphere);
    t.zone->setValue(zoneFieldValue(r.zoneHours));
    t.dst->setChecked(r.dstActive);
}

// A country that is not in the list leaves the selector where it is.
void TForm2::setCountry(int tab, const QString& name) {
    QComboBox* box = tabFields(tab).country;
    const int item = box->findData(ctx_.countries.indexOfName(name));
    if (item >= 0) box->setCurrentIndex(item);
}

void TForm2::FilterSites(int tab) {
    if (tab != BuiltInTab && tab != CustomTab) return;
    CoordinateTab& t = tabFields(tab);
    const int country = t.country->currentIndex() >= 0 ? t.country->currentData().toInt() : -1;
    const QString code = country >= 0 && country < ctx_.countries.rows().size() ? ctx_.countries.rows()[country].code
                                                                               : QString();
    const QList<SiteRow>& rows = siteRows(tab);
    t.visibleRows = kirevan::FilterSites(rows, code);
    sortByPlaceName(t.visibleRows, [&rows](int row) { return rows[row].name; });
    fillSiteSelector(tab);
}

// The selector offers the visible rows; its text stays the name field's.
void TForm2::fillSiteSelector(int tab) {
    CoordinateTab& t = tabFields(tab);
    const QString name = t.name->text();
    const QSignalBlocker block(t.site);
    t.site->clear();
    const QList<SiteRow>& rows = siteRows(tab);
    for (int row : t.visibleRows) t.site->addItem(rows[row].name, row);
    t.site->setCurrentIndex(t.visibleRows.isEmpty() ? -1 : 0);
    t.name->setText(name);
    t.name->setCursorPosition(0);
}

void TForm2::selectCurrentPlace(int tab) {
    CoordinateTab& t = tabFields(tab);
    const LocationRecord shown = recordOf(t);
    const QList<SiteRow>& rows = siteRows(tab);
    // The row of that name, and of those coordinates when several share it.
    int match = -1;
    for (int row : t.visibleRows) {
        if (rows[row].name != shown.name) continue;
        LocationRecord listed = shown;
        if (tab == BuiltInTab) kirevan::LoadBuiltInSite(rows[row], listed);
        else kirevan::LoadCustomSite(rows[row], listed);
        listed.clamp();
        const auto place = [](const LocationRecord& r) {
            return std::tie(r.latDegrees, r.latMinutes, r.latSeconds, r.latHemisphere, r.lonDegrees, r.lonMinutes,
                            r.lonSeconds, r.lonHemisphere);
        };
        if (match < 0 || place(listed) == place(shown)) match = row;
        if (place(listed) == place(shown)) break;
    }
    const QString name = t.name->text();
    const QSignalBlocker block(t.site);
    t.site->setCurrentIndex(match >= 0 ? t.visibleRows.indexOf(match) : -1);
    t.name->setText(name);
    t.name->setCursorPosition(0);
}

void TForm2::selectSite(int tab, int row) {
    CoordinateTab& t = tabFields(tab);
    const int i = t.visibleRows.indexOf(row);
    if (i < 0) return;
    const QString name = t.name->text();
    const QSignalBlocker block(t.site);
    t.site->setCurrentIndex(i);
    t.name->setText(name);
}

void TForm2::LoadBuiltInSite() {
    const int row = builtIn_.site->currentData().toInt();
    if (builtIn_.site->currentIndex() < 0 || row < 0 || row >= sites_.size()) return;
    LocationRecord r = builtInRecord();
    kirevan::LoadBuiltInSite(sites_[row], r);
    setRecordFields(builtIn_, r);
    PlaceMarker();
}

void TForm2::LoadCustomSite() {
    const int row = custom_.site->currentData().toInt();
    if (custom_.site->currentIndex() < 0 || row < 0 || row >= customList_.rows().size()) return;
    LocationRecord r = customRecord();
    kirevan::LoadCustomSite(customList_.rows()[row], r);
    setRecordFields(custom_, r);
    PlaceMarker();
}

void TForm2::showAutoDaylightSaving(bool on) {
    for (CoordinateTab* t : {&builtIn_, &custom_}) {
        const QSignalBlocker block(t->autoDst);
        t->autoDst->setChecked(on);
    }
    showSystemZoneFit();
}

bool TForm2::autoDaylightSaving() const { return custom_.autoDst->isChecked(); }

void TForm2::showSystemZoneFit() {
    const QDate today = QDate::currentDate();
    const QTimeZone system = ctx_.model.computerZone();
    for (CoordinateTab* t : {&builtIn_, &custom_}) {
        const double zone = t->zone->value();
        t->autoDst->setToolTip(systemZoneNote(zone, system, today, ctx_.strings));
        const bool fromSystem = t->autoDst->isChecked() && systemZoneFit(zone, system, today) == SystemZoneFit::Applies;
        t->dst->setEnabled(!fromSystem);
    }
}

void TForm2::PlaceMarker() {
    MapPoint point;
    if (activeTab() == InternetTab) {
        if (lookupRows_.isEmpty()) {
            map_->hideMarker();
            return;
        }
        const int row = std::clamp(lookupGrid_->currentRow(), 0, static_cast<int>(lookupRows_.size()) - 1);
        point = mapPointOfDegrees(lookupRows_[row].latitude(), lookupRows_[row].longitude());
    } else {
        point = mapPointOf(recordOf(tabFields(activeTab())));
    }
    map_->showMarker(markerTopLeft(point));
}

void TForm2::MapClick(QPoint mapPoint) {
    if (activeTab() != CustomTab) return;
    LocationRecord r = customRecord();
    applyMapClick(mapPoint, r);
    setRecordFields(custom_, r);
    PlaceMarker();
}

bool TForm2::AddToCustomList() {
    commitEdits();
    const LocationRecord r = customRecord();
    const CustomList::Change change = customList_.add(r, ctx_.countries.codeOf(r.country));
    FilterSites(CustomTab);
    selectSite(CustomTab, change.index);
    if (!change.error.isEmpty()) {
        ctx_.boxes.error(change.error);
        return false;
    }
    showBalloon(ctx_.strings.text(Text::AddedToCustomList));
    return true;
}

void TForm2::DeleteFromCustomList() {
    const int shownAt = std::max(0, static_cast<int>(custom_.visibleRows.indexOf(
                                        customList_.indexOfName(custom_.name->text()))));
    const CustomList::Change change = customList_.remove(custom_.name->text());
    if (change.index < 0) {
        // Not in the list: nothing is deleted, but the list shows what
        // another program may have changed meanwhile.
        FilterSites(CustomTab);
        return;
    }
    FilterSites(CustomTab);
    // The neighbour takes the deleted row's place in the selector: the next
    // row shown, else the one before. With none left the fields stay as
    // they are.
    const int neighbour = custom_.visibleRows.isEmpty()
                              ? -1
                              : custom_.visibleRows[std::min<qsizetype>(shownAt, custom_.visibleRows.size() - 1)];
    if (neighbour >= 0) {
        selectSite(CustomTab, neighbour);
        LocationRecord r = customRecord();
        kirevan::LoadCustomSite(customList_.rows()[neighbour], r);
        setRecordFields(custom_, r);
        PlaceMarker();
    }
    if (!change.error.isEmpty()) {
        ctx_.boxes.error(change.error);
        return;
    }
    showBalloon(ctx_.strings.text(Text::DeletedFromCustomList));
}

void TForm2::CopyBuiltInToCustom() {
    commitEdits();
    const LocationRecord r = builtInRecord();
    setRecordFields(custom_, r);
    if (ctx_.countries.indexOfName(r.country) >= 0) {
        setCountry(CustomTab, r.country);
        FilterSites(CustomTab);
    }
    tabs_->setCurrentIndex(CustomTab);
}

void TForm2::showBalloon(const QString& text) {
    if (ctx_.tray) ctx_.tray->showBalloon(ctx_.strings.text(Text::BalloonTitle), text, kBalloonMs);
}

void TForm2::tabChanged() {
    updateSaveEnabled();
    PlaceMarker();
}

// Save stores the active tab's place: never from the Internet tab, and not
// while a copied place still waits for its time zone.
void TForm2::updateSaveEnabled() { saveButton_->setEnabled(activeTab() != InternetTab && !awaitingZone_); }

void TForm2::commitEdits() {
    for (CoordinateTab* t : {&builtIn_, &custom_}) {
        for (QAbstractSpinBox* f : std::initializer_list<QAbstractSpinBox*>{
                 t->latDegrees, t->latMinutes, t->latSeconds, t->lonDegrees, t->lonMinutes, t->lonSeconds, t->zone})
            f->interpretText();
    }
}

void TForm2::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
}

void TForm2::StartLookup() {
    const QString text = lookupEdit_->text();
    if (text.trimmed().isEmpty()) {
        lookupEdit_->setFocus();
        return;
    }
    // A running request (a time-zone request included) is dropped.
    awaitingZone_ = false;
    updateSaveEnabled();
    lookup_.search(LookupService::read(*openStore()), text);
    setBusy(true);
}

void TForm2::RequestTimeZone(double latitude, double longitude) {
    lookup_.requestTimeZone(LookupService::read(*openStore()), latitude, longitude);
    setBusy(true);
}

void TForm2::CopyLookupToCustom() {
    if (lookupRows_.isEmpty()) return;
    const int current = lookupGrid_->currentRow();
    const LookupRow row = lookupRows_[current >= 0 && current < lookupRows_.size() ? current : 0];
    const double lat = row.latitude();
    const double lon = row.longitude();
    LocationRecord r = customRecord();
    setCoordinates(r, lat, lon);
    RequestTimeZone(lat, lon);
    awaitingZone_ = true;
    r.name = row.city.left(LocationRecord::kMaxNameLength);
    setRecordFields(custom_, r);
    if (ctx_.countries.indexOfName(row.country) >= 0) {
        setCountry(CustomTab, row.country);
        FilterSites(CustomTab);
    }
    tabs_->setCurrentIndex(CustomTab);
    updateSaveEnabled();
}

void TForm2::lookupAnswered(const LookupAnswer& a) {
    setBusy(false);
    if (a.request == LookupAnswer::Request::TimeZone) awaitingZone_ = false;
    updateSaveEnabled();

    switch (a.outcome) {
        case LookupAnswer::Outcome::NoConnection:
            ctx_.boxes.captioned(ctx_.strings.text(Text::BalloonTitle), QLatin1String(kNoConnectionText));
            return;
        case LookupAnswer::Outcome::Failed:
            ctx_.boxes.plain(QLatin1String(kConnectionErrorText));
            return;
        case LookupAnswer::Outcome::Unreadable:
            lookupRows_.clear();
            showLookupRows();
            ctx_.boxes.plain(QLatin1String(kConnectionErrorText));
            return;
        case LookupAnswer::Outcome::Found:
            lookupRows_ = a.request == LookupAnswer::Request::Search ? a.rows : QList<LookupRow>();
            if (a.request == LookupAnswer::Request::TimeZone) custom_.zone->setValue(zoneFieldValue(a.zoneHours));
            showLookupRows();
            return;
    }
}

// The result list into the grid, on its first row, and the marker after it.
void TForm2::showLookupRows() {
    const QSignalBlocker block(lookupGrid_);
    lookupGrid_->clearContents();
    lookupGrid_->setRowCount(static_cast<int>(lookupRows_.size()));
    for (int i = 0; i < lookupRows_.size(); ++i) {
        const LookupRow& r = lookupRows_[i];
        const QString cells[kLookupColumns] = {r.city, r.country, r.lat, r.lon};
        for (int c = 0; c < kLookupColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]);
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lookupGrid_->setItem(i, c, item);
        }
    }
    if (!lookupRows_.isEmpty()) lookupGrid_->setCurrentCell(0, 0);
    copyLookupButton_->setEnabled(!lookupRows_.isEmpty());
    lookupGrid_->viewport()->update();
    PlaceMarker();
}

void TForm2::openDialog() {
    lookup_.abandon();
    setBusy(false);
    awaitingZone_ = false;

    try {
        LoadSettings(*openStore(), ctx_.countries, ctx_.model);
    } catch (const SettingsWriteError& e) {
        ctx_.boxes.error(e.message());  // everything is loaded by then
    }
    const SettingsModel& m = ctx_.model;
    setCountry(CustomTab, m.CustomRecord.country);
    setCountry(BuiltInTab, m.BuiltInRecord.country);
    setRecordFields(custom_, m.CustomRecord);
    setRecordFields(builtIn_, m.BuiltInRecord);
    showAutoDaylightSaving(m.ticks.ticked(Item::AutoDaylightSaving1));
    FilterSites(CustomTab);
    FilterSites(BuiltInTab);
    selectCurrentPlace(CustomTab);
    selectCurrentPlace(BuiltInTab);
    {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(m.selectedTab == BuiltInTab ? BuiltInTab : CustomTab);
    }
    updateSaveEnabled();
    PlaceMarker();

    if (!centred_) {
        centred_ = true;
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void TForm2::Save() {
    if (!saveButton_->isEnabled()) return;
    // A number still being typed counts.
    commitEdits();
    SettingsModel& m = ctx_.model;
    m.BuiltInRecord = builtInRecord();
    m.CustomRecord = customRecord();
    m.selectedTab = activeTab();
    m.ticks.set(Item::AutoDaylightSaving1, autoDaylightSaving());
    ApplyLocation(m);
    PlaceMarker();
    // The main form's part: flag, daily times and captions, year tables.
    emit saved();
    try {
        SaveLocation(*openStore(), m);
    } catch (const SettingsWriteError& e) {
        // Stopped here, as any failed write stops: the dialog stays open.
        ctx_.boxes.error(e.message());
        return;
    }
    // The Custom tab's place joins the custom list, whichever tab is saved;
    // a list that cannot be written stops here too.
    if (!AddToCustomList()) return;
    accept();
}

void TForm2::done(int result) {
    lookup_.abandon();
    setBusy(false);
    awaitingZone_ = false;
    QDialog::done(result);
    emit closed();
}

}  // namespace kirevan
