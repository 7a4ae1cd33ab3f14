// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows.h"

#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"
#include "core/text/captions.h"
#include "core/text/string_tables.h"
#include "core/tray/web_addresses.h"
#include "platform/message_boxes.h"
#include "platform/web_pages.h"
#include "ui/media/about_window.h"
#include "ui/media/mantras_window.h"
#include "ui/services.h"
#include "ui/text/caption_applier.h"

namespace kirevan {

Windows::Windows(Context context, QObject* parent) : QObject(parent), context_(std::move(context)) {}

Windows::~Windows() {
    delete mantras_;
    delete about_;
}

TForm3* Windows::mantras() const { return mantras_; }
TFormAbout* Windows::about() const { return about_; }

QList<QWidget*> Windows::existing() const {
    QList<QWidget*> out;
    for (QWidget* w : std::initializer_list<QWidget*>{mantras_, about_})
        if (w) out << w;
    return out;
}

TForm3* Windows::showMantras() {
    if (!MantrasOpen || !mantras_) {
        MantrasContext c{*context_.services.timers, context_.services.programFolder, MantraStartedByClock,
                         [this](QWidget*) { context_.ApplyLanguage(); }};
        mantras_ = new TForm3(c);
        applyCaptions(context_.captions, mantras_->objectName(), {mantras_.data()});
        MantrasOpen = true;
        connect(mantras_, &TForm3::closed, this, [this] { MantrasOpen = false; });
    }
    mantras_->show();
    mantras_->raise();
    mantras_->activateWindow();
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
    TForm3* window = showMantras();
    if (tutorial) window->JvTransparentButton5Click();
}

void Windows::startCeremonyMantra(bool sunrise) {
    TForm3* window = showMantras();
    MantraStartedByClock = true;
    sunrise ? window->JvTransparentButton1Click() : window->JvTransparentButton2Click();
}

void Windows::aboutCommand() {
    if (AboutOpen && about_) {
        about_->bringForward();
        return;
    }
    const SettingsStore store(context_.services.settingsFile);
    AboutContext c{*context_.services.player, *context_.services.web, WebSites::read(store),
                   readStringSetting(store, Setting::TimingMethodPage), context_.services.programFolder,
                   [this](QWidget*) { context_.ApplyLanguage(); }};
    about_ = new TFormAbout(c);
    applyCaptions(context_.captions, about_->objectName(), {about_.data()});
    AboutOpen = true;
    connect(about_, &TFormAbout::closed, this, [this] { AboutOpen = false; });
    about_->show();
}

}  // namespace kirevan
