// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows.h"

#include "core/media/mantra_media.h"
#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/tray/web_addresses.h"
#include "platform/message_boxes.h"
#include "platform/timer.h"
#include "platform/web_pages.h"
#include "ui/calendar/calendar_window.h"
#include "ui/location/location_dialog.h"
#include "ui/media/about_window.h"
#include "ui/media/mantras_window.h"
#include "ui/bring_to_front.h"
#include "ui/fit_to_captions.h"
#include "ui/services.h"
#include "ui/text/caption_applier.h"

namespace kirevan {
namespace {

// A window manager's frame about a window it has not framed yet.
constexpr int kTitleBarAllowance = 32;
constexpr int kFrameAllowance = 4;

}  // namespace

Windows::Windows(const Services& services, AppState& app, QObject* parent)
    : QObject(parent),
      services_(services),
      app_(app),
      mantraWatch_(services.timers->create(QStringLiteral("MantraWatch"))) {
    mantraWatch_->onTimeout = [this] {
        mantraWatch_->stop();
        ceremonyMantraEnded(mantras_ && mantras_->movieStarted());
    };
    connect(&app_, &AppState::languageChanged, this, &Windows::applyTexts);
    connect(&app_, &AppState::locationChanged, this, &Windows::locationChanged);
    connect(&app_, &AppState::settingsChanged, this, &Windows::settingsChanged);
}

Windows::~Windows() {
    delete calendar_;
    delete location_;
    delete mantras_;
    delete about_;
}

TForm1* Windows::calendar() const { return calendar_; }
TForm2* Windows::locationDialog() const { return location_; }
TForm3* Windows::mantras() const { return mantras_; }
TFormAbout* Windows::about() const { return about_; }

QList<QWidget*> Windows::existing() const {
    QList<QWidget*> out;
    for (QWidget* w : std::initializer_list<QWidget*>{calendar_, location_, mantras_, about_})
        if (w) out << w;
    return out;
}

void Windows::opened() {
    // The language file is read again for every new window, which then takes
    // its texts with the others.
    app_.applyLanguage();
}

void Windows::applyTexts() {
    for (QWidget* window : existing()) {
        applyCaptions(app_.captions(), window->objectName(), {window});
        fitToCaptions(window);
    }
    if (calendar_) calendar_->textsChanged();
    if (mantras_) mantras_->setStrings(app_.strings());
}

void Windows::locationChanged() {
    // The place came with its daylight-saving choice, as the dialog shows it.
    autoDaylightSaving_ = app_.settings().ticks.ticked(Item::AutoDaylightSaving1);
    // An open calendar computes the new place's year at once; otherwise
    // the next display does.
    if (CalendarOpen && calendar_) refreshCalendar();
    else app_.yearCache().clear();
}

void Windows::settingsChanged() {
    // The tray item "Daylight Saving from System Clock" changed the setting:
    // an open location dialog shows it too (its own box waits for Save).
    const bool on = app_.settings().ticks.ticked(Item::AutoDaylightSaving1);
    if (on == autoDaylightSaving_) return;
    autoDaylightSaving_ = on;
    if (LocationDialogOpen && location_) location_->showAutoDaylightSaving(on);
}

void Windows::calendarCommand() {
    if (!CalendarOpen || !calendar_) {
        const Services& s = services_;
        calendar_ = new TForm1({app_.settings(), app_.strings(), app_.yearCache(), *s.boxes, *s.clock, s.programFolder,
                                QString(), s.settingsFile});
        CalendarOpen = true;
        connect(calendar_, &TForm1::closed, this, [this] { CalendarOpen = false; });
        opened();
    }
    bringToFront(calendar_);
}

void Windows::locationCommand() {
    if (!LocationDialogOpen || !location_) {
        const Services& s = services_;
        LocationDialogContext c{app_.settings(), app_.countries(), app_.strings(),  *s.boxes,
                                *s.clock,        s.tray,           s.programFolder, s.settingsFile};
        location_ = new TForm2(c);
        LocationDialogOpen = true;
        // Save applied and stored the place (with the daylight-saving choice).
        connect(location_, &TForm2::saved, &app_, &AppState::announceLocationChanged);
        connect(location_, &TForm2::closed, this, [this] {
            LocationDialogOpen = false;
            if (location_) location_->deleteLater();
        });
    }
    // Opening reads the settings file again into the settings in force.
    location_->openDialog();
    autoDaylightSaving_ = app_.settings().ticks.ticked(Item::AutoDaylightSaving1);
    app_.announceSettingsChanged();
    opened();
    // The first start's welcome: the dialog is the one window that asks.
    bringToFront(location_);
}

void Windows::refreshCalendar() {
    if (CalendarOpen && calendar_) calendar_->ShowMonth(true);
}

void Windows::clockTicked() {
    if (CalendarOpen && calendar_) calendar_->followToday();
}

TForm3* Windows::showMantras() {
    if (!MantrasOpen || !mantras_) {
        const Services& s = services_;
        mantras_ = new TForm3({*s.timers, s.programFolder, MantraStartedByClock, s.settingsFile, &app_.strings()});
        MantrasOpen = true;
        connect(mantras_, &TForm3::closed, this, [this] {
            MantrasOpen = false;
            // Closed by the user before the mantra began: the ceremony is
            // still announced.
            if (ceremonyPending_) ceremonyMantraEnded(false);
        });
        connect(mantras_, &TForm3::movieBegan, this, [this] {
            if (ceremonyPending_) ceremonyMantraEnded(true);
        });
        connect(mantras_, &TForm3::movieFailed, this, [this] {
            if (ceremonyPending_) ceremonyMantraEnded(false);
        });
        opened();
    }
    bringToFront(mantras_);
    emit mantrasShown();
    return mantras_;
}

QList<QRect> Windows::alertsKeepClearOf() const {
    if (!mantras_ || !mantras_->isVisible()) return {};
    QRect frame = mantras_->frameGeometry();
    // Not framed yet: room for the title bar and its buttons all the same.
    if (frame == mantras_->geometry())
        frame.adjust(-kFrameAllowance, -kTitleBarAllowance, kFrameAllowance, kFrameAllowance);
    return {frame};
}

void Windows::mantrasCommand(bool tutorial) {
    if (!services_.videoPlays()) {
        if (services_.boxes->confirm(app_.strings().text(Text::NoMoviePlayer)))
            services_.web->OpenWebPage(codecsPageAddress(WebSites::read(SettingsStore(services_.settingsFile))));
        return;
    }
    // Asked for by the user, the window stays when the movie ends.
    MantraStartedByClock = false;
    ceremonyPending_ = false;
    mantraWatch_->stop();
    TForm3* window = showMantras();
    if (tutorial) window->playTutorial();
}

bool Windows::startCeremonyMantra(bool sunrise) {
    const Mantra mantra = sunrise ? Mantra::Sunrise : Mantra::Sunset;
    // A stand-in is no mantra to practise with: the ceremony is announced
    // as in normal mode, and the window is left for the user to open.
    if (!mantraMovieFor(services_.settingsFile, services_.programFolder, mantra).isRecording()) return false;
    TForm3* window = showMantras();
    MantraStartedByClock = true;
    ceremonyPending_ = true;
    ceremonySunrise_ = sunrise;
    mantraWatch_->start(kMantraStartMs);
    // A movie that fails at once says so through ceremonyMantraFailed().
    window->play(mantra);
    return true;
}

void Windows::ceremonyMantraEnded(bool began) {
    if (!ceremonyPending_) return;
    ceremonyPending_ = false;
    mantraWatch_->stop();
    if (began) return;
    if (mantras_ && MantraStartedByClock) {
        MantraStartedByClock = false;
        mantras_->close();
    }
    emit ceremonyMantraFailed(ceremonySunrise_);
}

void Windows::aboutCommand() {
    if (AboutOpen && about_) {
        about_->bringForward();
        return;
    }
    const SettingsStore store(services_.settingsFile);
    about_ = new TFormAbout({*services_.player, *services_.web, WebSites::read(store),
                             readStringSetting(store, Setting::TimingMethodPage), services_.programFolder});
    AboutOpen = true;
    connect(about_, &TFormAbout::closed, this, [this] { AboutOpen = false; });
    opened();
    about_->show();
}

}  // namespace kirevan
