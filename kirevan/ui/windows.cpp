// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows.h"

#include "core/media/mantra_media.h"
#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"
#include "core/text/captions.h"
#include "core/text/string_tables.h"
#include "core/tray/web_addresses.h"
#include "platform/message_boxes.h"
#include "platform/timer.h"
#include "platform/web_pages.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "ui/calendar/calendar_window.h"
#include "ui/location/location_dialog.h"
#include "ui/media/about_window.h"
#include "ui/media/mantras_window.h"
#include "ui/bring_to_front.h"
#include "ui/fit_to_captions.h"
#include "ui/services.h"
#include "ui/text/caption_applier.h"

namespace kirevan {

Windows::Windows(Context context, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      mantraWatch_(context_.services.timers->create(QStringLiteral("MantraWatch"))) {
    mantraWatch_->onTimeout = [this] {
        mantraWatch_->stop();
        ceremonyMantraEnded(mantras_ && mantras_->movieStarted());
    };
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
    context_.ApplyLanguage();
}

void Windows::applyTexts() {
    for (QWidget* window : existing()) {
        applyCaptions(context_.captions, window->objectName(), {window});
        fitToCaptions(window);
    }
    if (calendar_) calendar_->textsChanged();
    if (mantras_) mantras_->setStrings(context_.strings);
}

void Windows::calendarCommand() {
    if (!CalendarOpen || !calendar_) {
        const Services& s = context_.services;
        calendar_ = new TForm1({context_.model, context_.strings, context_.cache, *s.boxes, *s.clock,
                                s.programFolder, QString(), s.settingsFile});
        CalendarOpen = true;
        connect(calendar_, &TForm1::closed, this, [this] { CalendarOpen = false; });
        opened();
    }
    bringToFront(calendar_);
}

void Windows::locationCommand() {
    if (!LocationDialogOpen || !location_) {
        const Services& s = context_.services;
        LocationDialogContext c{context_.model, context_.countries, context_.strings, *s.boxes, s.tray,
                                s.programFolder, s.settingsFile};
        location_ = new TForm2(c);
        LocationDialogOpen = true;
        connect(location_, &TForm2::saved, this, &Windows::locationSaved);
        connect(location_, &TForm2::closed, this, [this] {
            LocationDialogOpen = false;
            if (location_) location_->deleteLater();
        });
    }
    location_->openDialog();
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

void Windows::autoDaylightSavingChanged() {
    if (LocationDialogOpen && location_)
        location_->showAutoDaylightSaving(context_.model.ticks.ticked(Item::AutoDaylightSaving1));
}

TForm3* Windows::showMantras() {
    if (!MantrasOpen || !mantras_) {
        const Services& s = context_.services;
        mantras_ = new TForm3({*s.timers, s.programFolder, MantraStartedByClock, s.settingsFile, &context_.strings});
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
    return mantras_;
}

void Windows::mantrasCommand(bool tutorial) {
    if (!context_.services.FlashInstalled()) {
        if (context_.services.boxes->confirm(context_.strings.text(Text::NoMoviePlayer)))
            context_.services.web->OpenWebPage(
                codecsPageAddress(WebSites::read(SettingsStore(context_.services.settingsFile))));
        return;
    }
    // Asked for by the user, the window stays when the movie ends.
    MantraStartedByClock = false;
    ceremonyPending_ = false;
    mantraWatch_->stop();
    TForm3* window = showMantras();
    if (tutorial) window->JvTransparentButton5Click();
}

bool Windows::startCeremonyMantra(bool sunrise) {
    const Mantra mantra = sunrise ? Mantra::Sunrise : Mantra::Sunset;
    // A stand-in is no mantra to practise with: the ceremony is announced
    // as in normal mode, and the window is left for the user to open.
    if (!mantraMovieFor(context_.services.settingsFile, context_.services.programFolder, mantra).isRecording())
        return false;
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
    const SettingsStore store(context_.services.settingsFile);
    about_ = new TFormAbout({*context_.services.player, *context_.services.web, WebSites::read(store),
                              readStringSetting(store, Setting::TimingMethodPage), context_.services.programFolder});
    AboutOpen = true;
    connect(about_, &TFormAbout::closed, this, [this] { AboutOpen = false; });
    opened();
    about_->show();
}

}  // namespace kirevan
