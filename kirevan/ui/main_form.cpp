// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include "core/location/country_flag.h"
#include "core/media/mantra_media.h"
#include "core/settings/option_commands.h"
#include "core/time/clock.h"
#include "core/settings/settings_store.h"
#include "core/sun/system_zone_note.h"
#include "core/text/language_file.h"
#include "core/tray/tray_captions.h"
#include "core/tray/web_addresses.h"
#include "core/update/update_check.h"
#include "platform/autostart.h"
#include "platform/flash_installed.h"
#include "platform/message_boxes.h"
#include "platform/qt_translations.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"
#include "platform/wave_player.h"
#include "platform/web_pages.h"
#include "ui/alerts/alert_window.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/alerts/countdown_window.h"
#include "ui/text/caption_applier.h"
#include "ui/tray/bar_menu.h"
#include "ui/tray/icon_animation.h"
#include "ui/tray/kirevan_window.h"
#include "ui/tray/update_notifier.h"
#include "ui/tray/notification_area_watch.h"

namespace kirevan {
namespace {

constexpr int kWelcomeBalloonMs = 50000;
const QString kForm = QStringLiteral("MainForm");

}  // namespace

// The machine's own services, for those the caller left empty.
struct TMainForm::OwnServices {
    QtTimerFactory timers;
    std::unique_ptr<XdgAutostart> autostart;
    QtWebPages web;
};

TMainForm::TMainForm(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), own_(std::make_unique<OwnServices>()) {
    setObjectName(kForm);
    if (services_.programFolder.isEmpty()) services_.programFolder = QCoreApplication::applicationDirPath();
    if (services_.settingsFile.isEmpty()) services_.settingsFile = SettingsStore().filePath();
    if (!services_.locale) services_.locale = QLocale::system();
    if (!services_.screen) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        services_.screen = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    }
    if (!services_.timers) services_.timers = &own_->timers;
    if (!services_.autostart) {
        own_->autostart = std::make_unique<XdgAutostart>(QCoreApplication::applicationFilePath());
        services_.autostart = own_->autostart.get();
    }
    if (!services_.web) services_.web = &own_->web;
    if (!services_.FlashInstalled) services_.FlashInstalled = &kirevan::FlashInstalled;

    countries_ = CountryList::load(dataPath(QStringLiteral("countrylist.csv")));
    windows_ = std::make_unique<Windows>(Windows::Context{services_, model_, countries_, cache_, strings_, captions_,
                                                          [this] { ApplyLanguage(); }});
    connect(windows_.get(), &Windows::locationSaved, this, &TMainForm::locationChanged);
    // Training mode's movie did not begin: the ceremony is announced anyway.
    connect(windows_.get(), &Windows::ceremonyMantraFailed, this, &TMainForm::announceAsNormal);
    // A year's computation blocks for a moment: a balloon says so first.
    cache_.onCalculationStarts = [this] {
        services_.tray->showBalloon(strings_.text(Text::BalloonTitle), strings_.text(Text::PleaseWait), 30000);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    cache_.onCalculationEnds = [this] { services_.tray->hideBalloon(); };
    model_ = SettingsModel(countries_);
    if (services_.systemZone) model_.systemZone = *services_.systemZone;
    // The library gets the zone in force today, as it got the box's.
    cache_.zoneHours = [this] { return model_.zoneOn(dateOf(services_.clock->now())); };

    JvTimer1 = services_.timers->create(QStringLiteral("JvTimer1"));
    JvTimer1->onTimeout = [this] { JvTimer1Timer(); };
    alerts_ = std::make_unique<CeremonyAlerts>(services_, model_, strings_, state_, captions_);
    if (!library_.load(services_.programFolder)) {
        std::fprintf(stderr, "%s", qPrintable(library_.detail()));
        services_.boxes->plain(library_.errorMessage());
    }
    model_.main.TimeAccuracy = 0;

    menu_ = buildTrayMenu(dataPath(QStringLiteral("Gfx/Icons/menu")), availableLanguages(services_.programFolder));
    menu_.PopupMenu->setBarPicture(QPixmap(dataPath(QStringLiteral("Gfx/Icons/tray/tray-22.png"))));
    applyCaptions(captions_, kForm, {menu_.PopupMenu});
    connect(menu_.PopupMenu, &QMenu::aboutToShow, this, [this] { UpdateDailyTimes(1); });
    connectCommands();

    animation_ = std::make_unique<IconAnimation>(*services_.tray, *services_.timers,
                                                 dataPath(QStringLiteral("Gfx/Icons/anim")));
    trayWatch_ = std::make_unique<NotificationAreaWatch>(
        *services_.tray, *services_.timers, [this] { showStandIn(true); }, [this] { showStandIn(false); });
    updates_ = std::make_unique<UpdateNotifier>(
        UpdateNotifier::Context{*services_.tray, *services_.boxes, *services_.web, *services_.timers, strings_,
                                [this] { return WebSites::read(*openStore()); }},
        readStringSetting(*openStore(), Setting::VersionAddress));
    // Asking whether our movies play loads one; done once, early, so the
    // ceremony never waits for it.
    playerProbe_ = services_.timers->create(QStringLiteral("PlayerProbe"));
    playerProbe_->onTimeout = [this] {
        playerProbe_->stop();
        services_.FlashInstalled();
    };
    services_.tray->setToolTip(strings_.text(Text::BalloonTitle));
    services_.tray->setContextMenu(menu_.PopupMenu);
    // A click on the icon silences whatever plays.
    connect(services_.tray, &TrayIcon::clicked, this, [this] { services_.player->stop(); });
}

TMainForm::~TMainForm() {
    windows_.reset();
    standIn_.reset();
    alerts_.reset();
    delete menu_.PopupMenu;
}

QString TMainForm::dataPath(const QString& relative) const {
    return QDir(services_.programFolder).absoluteFilePath(relative);
}

std::unique_ptr<SettingsStore> TMainForm::openStore() const {
    return std::make_unique<SettingsStore>(services_.settingsFile);
}

QAction* TMainForm::optionAction(Item item) const {
    if (QAction* a = menu_.option(item)) return a;
    if (item == Item::ShowSeconds) return alerts_->JvCountdownAlert()->ShowSeconds();
    if (item == Item::ShowNoSeconds) return alerts_->JvCountdownAlert()->ShowNoSeconds();
    return nullptr;
}

AlertWindow* TMainForm::alertWindow() const { return alerts_->JvDesktopAlert1(); }
CountdownWindow* TMainForm::countdownWindow() const { return alerts_->JvCountdownAlert(); }
bool TMainForm::iconAnimates() const { return animation_->isRunning(); }

void TMainForm::FormCreate() {
    model_.main.FirstRun = false;
    cache_.clear();
    model_.main.ReminderInterval = std::get<int>(settingRow(Setting::ReminderInterval).defaultValue);
    loadSettings();
    ApplyLanguage();
    // The installer used to create the start-up entry that the item's tick
    // promises; here the first start does.
    if (model_.main.FirstRun && model_.ticks.ticked(Item::RunatWindowsStartup1))
        services_.autostart->RunAtStartupEntry(true);
    ShowCountryFlag();
    cache_.LoadYearTables(DecodeDateTime(services_.clock->now()).year, true);
    UpdateDailyTimes(1);
    trayWatch_->showIcon();
    if (model_.ticks.ticked(Item::CheckUpdates1)) updates_->start(UpdateNotifier::Asked::Automatically);
    JvTimer1->start(ClockTick::kFirstIntervalMs);
    playerProbe_->start(0);
}

void TMainForm::loadSettings() {
    try {
        LoadSettings(*openStore(), countries_, model_);
    } catch (const SettingsWriteError& e) {
        services_.boxes->error(e.message());
    }
    syncMenuTicks();
    animation_->run(model_.iconAnimates);
}

void TMainForm::syncMenuTicks() {
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        if (QAction* a = optionAction(item)) a->setChecked(model_.ticks.ticked(item));
    }
    menu_.option(Item::CountdownTimer1)->setEnabled(model_.ticks.countdownTimerEnabled());
    menu_.tickLanguage(model_.main.LanguageName);
}

void TMainForm::ShowCountryFlag() {
    const QString flag = countryFlagFile(services_.programFolder, countries_.codeOf(model_.activeRecord().country));
    if (!flag.isEmpty()) menu_.MYCITY->setIcon(QIcon(flag));
}

void TMainForm::locationChanged() {
    // The dialog saves "Daylight Saving from System Clock" with the place.
    syncMenuTicks();
    ShowCountryFlag();
    UpdateDailyTimes(1);
    if (windows_->CalendarOpen) windows_->refreshCalendar();
    else cache_.clear();
    emit locationInForce();
}

void TMainForm::reload() {
    loadSettings();
    locationChanged();
}

void TMainForm::UpdateDailyTimes(int mode) {
    const DateTime now = services_.clock->now();
    NextCeremonyState next = computeNextCeremony(now, model_.observer());
    if (mode == 1) {
        const TrayCaptions c = buildTrayCaptions(next, strings_, model_.main.LocationName,
                                                 model_.main.TimeAccuracy, *services_.locale);
        menu_.MYCITY->setText(c.MYCITY);
        menu_.SUNRISE->setText(c.SUNRISE);
        menu_.SUNSET->setText(c.SUNSET);
        for (QAction* time : {menu_.SUNRISE, menu_.SUNSET}) time->setToolTip(strings_.text(Text::CeremonyTimesNote));
        menu_.NEXTKIREVAN->setText(c.NEXTKIREVAN);
        services_.tray->setToolTip(c.hint);
        menu_.option(Item::AutoDaylightSaving1)
            ->setToolTip(systemZoneNote(model_.activeRecord().zoneHours, model_.computerZone(), dateOf(now), strings_));
    }
    state_ = next;
}

void TMainForm::connectCommands() {
    connect(menu_.SUNRISE, &QAction::triggered, this, [this] { playMantraSound(true); });
    connect(menu_.SUNSET, &QAction::triggered, this, [this] { playMantraSound(false); });
    connect(menu_.Exit1, &QAction::triggered, this, &TMainForm::exitCommand);
    connect(menu_.MyKirevanCalendar1, &QAction::triggered, this, [this] { windows_->calendarCommand(); });
    for (QAction* item : {menu_.MYCITY, menu_.ChangeMyLocation1, menu_.ChangeMyLocation2})
        connect(item, &QAction::triggered, this, &TMainForm::openLocationDialog);
    connect(menu_.LearnKirevan1, &QAction::triggered, this, [this] { windows_->mantrasCommand(true); });
    connect(menu_.ListenToMantras1, &QAction::triggered, this, [this] { windows_->mantrasCommand(false); });
    connect(menu_.About1, &QAction::triggered, this, [this] { windows_->aboutCommand(); });
    for (QAction* page : menu_.webPages())
        connect(page, &QAction::triggered, this, [this, page] {
            services_.web->OpenWebPage(webAddressOf(page->objectName(), WebSites::read(*openStore())));
        });

    // A checkable action ticks itself before its handler runs; the command
    // decides the tick, so every option item goes through optionCommand.
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        if (QAction* a = optionAction(item))
            connect(a, &QAction::triggered, this, [this, item] { optionCommand(item); });
    }
    for (QAction* a : menu_.languages)
        connect(a, &QAction::triggered, this, [this, a] {
            model_.main.LanguageName = a->data().toString();
            ApplyLanguage();
            syncMenuTicks();
            saveOptions();
        });
}

void TMainForm::optionCommand(Item item) {
    const OptionCommandEffects e = runOptionCommand(item, model_);
    if (e.closeCountdown) alerts_->closeCountdown();
    if (e.disableBeeper) alerts_->stopBeeper();
    if (e.resetReminder) clockTick_.resetReminder();
    if (e.animate) animation_->run(*e.animate);
    if (e.runAtStartup) services_.autostart->RunAtStartupEntry(*e.runAtStartup);
    if (e.checkForUpdates) updates_->start(UpdateNotifier::Asked::ByUser);
    syncMenuTicks();
    if (e.store) saveOptions();
    if (e.newTimes) UpdateDailyTimes(1);
    if (item == Item::AutoDaylightSaving1) windows_->autoDaylightSavingChanged();
    if (e.refreshCalendar) windows_->refreshCalendar();
}

void TMainForm::ApplyLanguage() {
    const LanguageLoad load = loadLanguage(services_.programFolder, model_.main.LanguageName, captions_, strings_);
    if (!load.detail.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(load.detail));
    // A missing or broken file leaves the texts in force as they were; every
    // window, also one just made, takes them.
    if (!load.ok()) services_.boxes->error(load.message);
    else useQtTranslations(load.locale);
    retranslate();
}

void TMainForm::retranslate() {
    applyCaptions(captions_, kForm, {menu_.PopupMenu, alertWindow(), countdownWindow()});
    if (standIn_) applyCaptions(captions_, standIn_->objectName(), {standIn_.get()});
    windows_->applyTexts();
    UpdateDailyTimes(1);
}

void TMainForm::showStandIn(bool show) {
    if (show && !standIn_) {
        standIn_ = std::make_unique<KirevanWindow>(menu_);
        applyCaptions(captions_, standIn_->objectName(), {standIn_.get()});
        connect(standIn_.get(), &KirevanWindow::closeRequested, this, &TMainForm::exitCommand);
    }
    if (!standIn_) return;
    if (show) {
        UpdateDailyTimes(1);
        standIn_->show();
    } else {
        standIn_->hide();
    }
}

void TMainForm::saveOptions() {
    try {
        SaveOptions(*openStore(), model_);
    } catch (const SettingsWriteError& e) {
        services_.boxes->error(e.message());
    }
}

void TMainForm::exitCommand() {
    // One question at a time: a close request while it is asked adds none.
    if (asking_ || quitting_) return;
    alerts_->closeReminder();
    asking_ = true;
    const bool yes = FormCloseQuery();
    asking_ = false;
    if (!yes) return;
    quitting_ = true;
    // The application closes its windows as it quits; the stand-in, which
    // otherwise turns a close into this question, now lets itself close.
    if (standIn_) standIn_->allowClose();
    JvTimer1->stop();
    emit quitRequested();
}

void TMainForm::JvTimer1Timer() {
    if (model_.main.FirstRun) {
        model_.main.FirstRun = false;
        services_.tray->showBalloon(strings_.text(Text::WelcomeTitle), strings_.text(Text::WelcomeText),
                                    kWelcomeBalloonMs);
        openLocationDialog();
    }
    // The stand-in window shows the time left, so it follows every tick.
    UpdateDailyTimes(standIn_ && standIn_->isVisible() ? 1 : 2);
    windows_->clockTicked();

    // Whether the movie player works matters only at a ceremony in
    // training mode (or with no mode); asking costs a media back-end query.
    const MenuTicks& ticks = model_.ticks;
    const bool askPlayer = state_.SecondsToNext == 0 && !ticks.ticked(Item::Normal1) && !ticks.ticked(Item::Office1);
    const ClockTickResult r = clockTick_.decide(
        state_, ClockOptions::from(ticks, model_.main.ReminderInterval, askPlayer && services_.FlashInstalled()),
        strings_);
    const bool sunrise = state_.NextIsSunrise;
    carryOut(r, sunrise);
    if (r.startMantra) {
        if (windows_->startCeremonyMantra(sunrise)) emit ceremonyAnnounced(sunrise, QStringLiteral("mantras window"));
        else announceAsNormal(sunrise);
    }
    JvTimer1->start(r.nextIntervalMs);
}

void TMainForm::carryOut(const ClockTickResult& r, bool sunrise, bool ownSound) {
    ClockTickResult own = r;
    // The user's own recording of the mantra is the ceremony's sound too.
    if (ownSound && r.kind == ClockTickResult::Kind::ExactTime && !r.sound.isEmpty()) {
        const MantraMedium sound = ceremonySound(*openStore(), services_.programFolder, sunrise);
        if (sound.userChosen) own.sound = sound.file;
    }
    alerts_->carryOut(own);
    if (r.kind == ClockTickResult::Kind::ExactTime && !r.startMantra)
        emit ceremonyAnnounced(sunrise, r.balloon     ? QStringLiteral("balloon")
                                        : r.showAlert ? QStringLiteral("alert")
                                                      : QStringLiteral("sound"));
}

void TMainForm::playMantraSound(bool sunrise) {
    const MantraMedium sound = ceremonySound(*openStore(), services_.programFolder, sunrise);
    services_.player->play(sound.userChosen ? sound.file
                                            : sunrise ? QStringLiteral("sunrisemantra.wav")
                                                      : QStringLiteral("sunsetmantra.wav"));
}

void TMainForm::announceAsNormal(bool sunrise) {
    const ClockOptions options = ClockOptions::from(model_.ticks, model_.main.ReminderInterval, false);
    // The user's recording may be what would not play: the shipped sound,
    // which plays everywhere, marks the ceremony instead.
    carryOut(ClockTick::normalAnnouncement(sunrise, options, strings_), sunrise, false);
}

void TMainForm::openLocationDialog() {
    windows_->locationCommand();
    // Opening the dialog read the settings file again.
    syncMenuTicks();
    animation_->run(model_.iconAnimates);
}

bool TMainForm::FormCloseQuery() {
    if (!services_.boxes->confirm(strings_.text(Text::ExitQuestion))) return false;
    library_.unload();
    return true;
}

void TMainForm::activate() {
    UpdateDailyTimes(1);
    if (standIn_ && standIn_->isVisible()) {
        standIn_->showNormal();
        standIn_->raise();
        standIn_->activateWindow();
        return;
    }
    const QRect where = services_.tray->geometry();
    menu_.PopupMenu->popup(where.isEmpty() ? QCursor::pos() : where.center());
}

}  // namespace kirevan
