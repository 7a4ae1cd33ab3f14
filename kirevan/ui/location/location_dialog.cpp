// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/location_dialog.h"

#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/location/world_map.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_store.h"
#include "core/text/captions.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "platform/message_boxes.h"
#include "platform/tray_icon.h"
#include "ui/location/built_in_page.h"
#include "ui/location/custom_page.h"
#include "ui/location/dialog_button.h"
#include "ui/location/internet_page.h"
#include "ui/location/world_map_view.h"
#include "ui/text/caption_applier.h"

namespace kirevan {
namespace {

constexpr int kBalloonMs = 3000;

}  // namespace

TForm2::TForm2(LocationDialogContext context, QWidget* parent) : QDialog(parent), ctx_(std::move(context)) {
    setObjectName(QStringLiteral("TForm2"));
    setModal(false);
    setSizeGripEnabled(false);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    map_ = new WorldMapView(ctx_.programFolder, this);
    map_->setObjectName(QStringLiteral("JvImage1"));
    map_->marker()->setObjectName(QStringLiteral("JvImage2"));
    connect(map_, &WorldMapView::pressed, this, &TForm2::MapClick);
    // The arrow keys move the Custom tab's place as a click beside the
    // marker would, from the place's exact point (not the marker's whole
    // pixel, which would drift a pixel with each key).
    connect(map_, &WorldMapView::stepRequested, this, [this](QPoint step) {
        if (activeTab() != CustomTab) return;
        const MapPoint at = mapPointOf(custom_->record());
        MapClick(QPoint(qBound(0, qRound(at.x) + step.x(), kMapWidth - 1),
                        qBound(0, qRound(at.y) + step.y(), kMapHeight - 1)));
    });

    auto* groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("JvGroupBox1"));
    tabs_ = new QTabWidget(groupBox);
    tabs_->setObjectName(QStringLiteral("JvPageControl1"));
    tabs_->setTabPosition(QTabWidget::West);
    tabs_->setDocumentMode(false);

    // The lists, before the pages that show them.
    sites_ = readSiteList(QDir(ctx_.programFolder).filePath(QStringLiteral("sitelist.csv")));
    builtIn_ = new BuiltInPage(sites_, ctx_.countries);
    custom_ = new CustomPage(ctx_.customFolder, ctx_.countries, ctx_.boxes);
    const QString folderError = custom_->openList();
    internet_ = new InternetPage([this] { return LookupService::read(*openStore()); }, ctx_.boxes, ctx_.strings,
                                 ctx_.lookupTimeoutMs);
    tabs_->addTab(builtIn_, QString());   // BuiltInTab
    tabs_->addTab(custom_, QString());    // CustomTab
    tabs_->addTab(internet_, QString());  // InternetTab

    for (CoordinatePage* page : {static_cast<CoordinatePage*>(builtIn_), static_cast<CoordinatePage*>(custom_)}) {
        connect(page, &CoordinatePage::autoDaylightSavingToggled, this, &TForm2::showAutoDaylightSaving);
        connect(page, &CoordinatePage::zoneChanged, this, &TForm2::showSystemZoneFit);
        // Typed, chosen or clicked coordinates move the marker while their
        // tab is shown.
        connect(page, &CoordinatePage::coordinatesChanged, this, [this, page] {
            if (tabs_->currentWidget() == page) PlaceMarker();
        });
    }
    connect(builtIn_, &BuiltInPage::copyToCustomRequested, this, &TForm2::copyBuiltInToCustom);
    connect(custom_, &CustomPage::placeAdded, this,
            [this] { showBalloon(ctx_.strings.text(Text::AddedToCustomList)); });
    connect(custom_, &CustomPage::placeDeleted, this,
            [this] { showBalloon(ctx_.strings.text(Text::DeletedFromCustomList)); });
    connect(internet_, &InternetPage::placeCopied, this, &TForm2::copyLookupToCustom);
    connect(internet_, &InternetPage::timeZoneFound, custom_, &CustomPage::setZone);
    connect(internet_, &InternetPage::chosenChanged, this, &TForm2::PlaceMarker);
    connect(internet_, &InternetPage::awaitingChanged, this, &TForm2::updateSaveEnabled);

    auto* groupLayout = new QVBoxLayout(groupBox);
    groupLayout->setContentsMargins(6, 6, 6, 6);
    groupLayout->addWidget(tabs_);

    saveButton_ = dialogButton("JvTransparentButton1", this);
    QFont bold = saveButton_->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    saveButton_->setFont(bold);
    saveButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QPushButton* cancelButton = dialogButton("JvTransparentButton2", this);
    cancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* b : {saveButton_, cancelButton}) b->setMinimumSize(89, 33);
    // Return saves, as the dialog's default button; Escape cancels (QDialog).
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, &TForm2::Save);
    connect(cancelButton, &QPushButton::clicked, this, &TForm2::reject);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(15);
    buttons->addSpacing(16);
    buttons->addWidget(saveButton_);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(7);
    bottom->addWidget(groupBox, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);
    layout->addWidget(map_, 0, Qt::AlignHCenter);
    layout->addLayout(bottom);
    // A window of fixed size that grows with longer translated texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        updateSaveEnabled();
        PlaceMarker();
    });

    applyCaptions(CaptionTable::english(), objectName(), {this});
    // The site selectors and the daylight-saving hints are filled by
    // openDialog(), which loads the place they depend on.
    if (!folderError.isEmpty()) ctx_.boxes.error(folderError);
}

TForm2::~TForm2() {
    // The pages go with the window's children, after this class's members:
    // nothing they signal then may reach the dialog.
    for (QObject* o : std::initializer_list<QObject*>{tabs_, builtIn_, custom_, internet_}) o->disconnect(this);
}

std::unique_ptr<SettingsStore> TForm2::openStore() const {
    return ctx_.settingsFile.isEmpty() ? std::make_unique<SettingsStore>()
                                       : std::make_unique<SettingsStore>(ctx_.settingsFile);
}

int TForm2::activeTab() const { return tabs_->currentIndex(); }

bool TForm2::awaitingTimeZone() const { return internet_->awaitingTimeZone(); }

void TForm2::showAutoDaylightSaving(bool on) {
    builtIn_->showAutoDaylightSaving(on);
    custom_->showAutoDaylightSaving(on);
    showSystemZoneFit();
}

bool TForm2::autoDaylightSaving() const { return custom_->autoDaylightSaving(); }

void TForm2::showSystemZoneFit() {
    const QTimeZone system = ctx_.model.computerZone();
    const QDate today = dateOf(ctx_.clock.now());
    builtIn_->showSystemZoneFit(system, today, ctx_.strings);
    custom_->showSystemZoneFit(system, today, ctx_.strings);
}

void TForm2::PlaceMarker() {
    MapPoint point;
    QString place;
    switch (activeTab()) {
        case BuiltInTab:
            point = mapPointOf(builtIn_->record());
            place = builtIn_->record().name;
            break;
        case CustomTab:
            point = mapPointOf(custom_->record());
            place = custom_->record().name;
            break;
        default:
            if (const std::optional<MapPoint> chosen = internet_->chosenPoint()) {
                point = *chosen;
                break;
            }
            map_->hideMarker();
            map_->setAccessibleDescription(ctx_.strings.text(Text::MapNoMarker));
            return;
    }
    map_->showMarker(markerTopLeft(point));
    // What a screen reader says of the map: where the marker is.
    const QString at = ctx_.strings.text(Text::MapMarkerAt).arg(mapPointText(point), place);
    map_->setAccessibleDescription(place.isEmpty() ? at.section(QStringLiteral(", "), 0, -2) : at);
}

void TForm2::MapClick(QPoint mapPoint) {
    if (activeTab() == CustomTab) custom_->MapClick(mapPoint);
}

void TForm2::copyBuiltInToCustom() {
    builtIn_->commitEdits();
    custom_->takePlace(builtIn_->record());
    tabs_->setCurrentIndex(CustomTab);
}

void TForm2::copyLookupToCustom(const LookupRow& row) {
    custom_->takeLookupPlace(row);
    tabs_->setCurrentIndex(CustomTab);
    updateSaveEnabled();
}

void TForm2::showBalloon(const QString& text) {
    if (ctx_.tray) ctx_.tray->showBalloon(ctx_.strings.text(Text::BalloonTitle), text, kBalloonMs);
}

// Save stores the active tab's place: never from the Internet tab, and not
// while a copied place still waits for its time zone.
void TForm2::updateSaveEnabled() {
    saveButton_->setEnabled(activeTab() != InternetTab && !internet_->awaitingTimeZone());
}

void TForm2::openDialog() {
    internet_->abandon();
    try {
        LoadSettings(*openStore(), ctx_.countries, ctx_.model);
    } catch (const SettingsWriteError& e) {
        ctx_.boxes.error(e.message());  // everything is loaded by then
    }
    const SettingsModel& m = ctx_.model;
    custom_->load(m);
    builtIn_->load(m);
    showAutoDaylightSaving(m.ticks.ticked(Item::AutoDaylightSaving1));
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

// Writes the settings in force (the model) and the settings file; the
// custom list after them.
void TForm2::Save() {
    if (!saveButton_->isEnabled()) return;
    // A number still being typed counts.
    builtIn_->commitEdits();
    custom_->commitEdits();
    SettingsModel& m = ctx_.model;
    builtIn_->save(m);
    custom_->save(m);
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
    if (!custom_->AddToCustomList()) return;
    accept();
}

void TForm2::done(int result) {
    internet_->abandon();
    QDialog::done(result);
    emit closed();
}

}  // namespace kirevan
