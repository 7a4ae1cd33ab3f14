// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_form.h"

#include <QAction>
#include <QCursor>
#include <cstdio>

#include "core/calendar_sync/kept_calendar_file.h"
#include "core/media/mantra_media.h"
#include "core/settings/option_commands.h"
#include "core/settings/settings_store.h"
#include "core/time/clock.h"
#include "core/tray/web_addresses.h"
#include "platform/autostart.h"
#include "platform/message_boxes.h"
#include "platform/qt_translations.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"
#include "platform/wave_player.h"
#include "platform/web_pages.h"
#include "ui/alerts/ceremony_alerts.h"
#include "ui/bring_to_front.h"
#include "ui/calendar/calendar_print_mail.h"
#include "ui/calendar_sync/kept_file_dialog.h"
#include "ui/text/caption_applier.h"
#include "ui/tray/bar_menu.h"
#include "ui/tray/busy_balloon.h"
#include "ui/tray/icon_animation.h"
#include "ui/tray/kirevan_window.h"
#include "ui/tray/notification_area_watch.h"
#include "ui/tray/update_notifier.h"
#include "ui/windows.h"

namespace kirevan {
namespace {
constexpr int kWelcomeBalloonMs = 50000;
const QString kForm = QStringLiteral("MainForm");
}  // namespace

TMainForm::TMainForm(Services services, QObject* parent)
    : QObject(parent),
      services_(requireAll(services)),
      app_(*services_.clock, services_.programFolder, services_.settingsFile, services_.systemZone) {
    setObjectName(kForm);
    // The form follows first; the windows' own reactions come after it.
    connect(&app_, &AppState::settingsChanged, this, &TMainForm::followSettings);
    connect(&app_, &AppState::locationChanged, this, &TMainForm::followLocation);
    connect(&app_, &AppState::languageChanged, this, &TMainForm::retranslate);
    windows_ = std::make_unique<Windows>(services_, app_);
    connect(&app_, &AppState::locationChanged, this, &TMainForm::locationInForce);
    // A year's computation runs in the background: a balloon says so when it
    // takes long. No event loop runs here: the callback comes from inside the
    // cache and may come while a window waits for the year to print it.
    busy_ = std::make_unique<BusyBalloon>(
        *services_.tray, *services_.timers, [this] { return app_.strings().text(Text::BalloonTitle); },
        [this] { return app_.strings().text(Text::PleaseWait); });
    YearDataCache& cache = app_.yearCache();
    cache.onCalculationStarts = [this] { busy_->started(); };
    cache.onCalculationEnds = [this] { busy_->ended(); };

    // Rewrites its file whenever the settings or the place change.
    keptFile_ = std::make_unique<KeptCalendarFile>(app_, *services_.clock);
    askKeptFile = [this](QWidget* parent, const QString& title, const QString& suggested) {
        return calendarFileDialog(parent, title, suggested, app_.strings().text(Text::CalendarFiles));
    };

    clockTimer_ = services_.timers->create(QStringLiteral("ClockTimer"));
    clockTimer_->onTimeout = [this] { clockTicked(); };
    alerts_ = std::make_unique<CeremonyAlerts>(services_, app_);
    connect(alerts_.get(), &CeremonyAlerts::announced, this, &TMainForm::ceremonyAnnounced);
    // Training mode's movie did not begin: the ceremony is announced anyway.
    connect(windows_.get(), &Windows::ceremonyMantraFailed, alerts_.get(), &CeremonyAlerts::announceAsNormal);
    // The alerts, on top, keep off the mantras window's title and notice.
    alerts_->keepClearOf = [this] { return windows_ ? windows_->alertsKeepClearOf() : QList<QRect>(); };
    connect(windows_.get(), &Windows::mantrasShown, alerts_.get(), &CeremonyAlerts::makeRoom);
    if (!app_.library().load(services_.programFolder)) {
        std::fprintf(stderr, "%s", qPrintable(app_.library().detail()));
        services_.boxes->plain(app_.library().errorMessage());
    }

    view_ = std::make_unique<TrayMenuView>(services_, app_, *alerts_->countdownWindow());
    connect(menu().PopupMenu, &QMenu::aboutToShow, this, [this] { UpdateDailyTimes(Recompute::WithCaptions); });
    connectCommands();

    animation_ = std::make_unique<IconAnimation>(*services_.tray, *services_.timers,
                                                 app_.dataPath(QStringLiteral("Gfx/Icons/anim")));
    trayWatch_ = std::make_unique<NotificationAreaWatch>(
        *services_.tray, *services_.timers, [this] { showStandIn(true); }, [this] { showStandIn(false); });
    updates_ = std::make_unique<UpdateNotifier>(
        UpdateNotifier::Context{*services_.tray, *services_.boxes, *services_.web, *services_.timers, app_.strings(),
                                [this] { return WebSites::read(*app_.openStore()); }},
        readStringSetting(*app_.openStore(), Setting::VersionAddress));
    services_.tray->setToolTip(app_.strings().text(Text::BalloonTitle));
    services_.tray->setContextMenu(menu().PopupMenu);
    // A click on the icon silences whatever plays.
    connect(services_.tray, &TrayIcon::clicked, this, [this] { services_.player->stop(); });
}

TMainForm::~TMainForm() {
    delete keptFileDialog_;  // it shows the kept file's state
    windows_.reset();
    standIn_.reset();
    alerts_.reset();
    view_.reset();
}

bool TMainForm::iconAnimates() const { return animation_->isRunning(); }

void TMainForm::start() {
    SettingsModel& model = app_.settings();
    model.main.FirstRun = false;
    app_.yearCache().clear();
    model.main.ReminderInterval = std::get<int>(settingRow(Setting::ReminderInterval).defaultValue);
    const SettingsLoad load = app_.loadSettings();
    app_.applyLanguage();
    // Told in the language the settings name.
    reportSettingsFailure(load.message(app_.strings()));
    // The installer used to create the start-up entry that the item's tick
    // promises; here the first start does.
    if (model.main.FirstRun && model.ticks.ticked(Item::RunatWindowsStartup1))
        services_.autostart->RunAtStartupEntry(true);
    view_->showFlag();
    UpdateDailyTimes(Recompute::WithCaptions);
    trayWatch_->showIcon();
    if (model.ticks.ticked(Item::CheckUpdates1)) updates_->start(UpdateNotifier::Asked::Automatically);
    clockTimer_->start(ClockTick::kFirstIntervalMs);
    // The next ceremony needs only the sun engine: the icon comes first, and
    // the year's almanac, which only the calendar reads, follows in the
    // background.
    app_.yearCache().requestYear(DecodeDateTime(services_.clock->now()).year, true);
}

void TMainForm::reportSettingsFailure(const QString& failure) {
    if (!failure.isEmpty()) services_.boxes->error(failure);
}

void TMainForm::followSettings() {
    view_->showTicks();
    // A stopped animation already shows its first frame.
    const bool animates = app_.settings().iconAnimates;
    if (animation_->isRunning() != animates) animation_->run(animates);
}

void TMainForm::followLocation() {
    // The dialog saves "Daylight Saving from System Clock" with the place.
    view_->showTicks();
    view_->showFlag();
    UpdateDailyTimes(Recompute::WithCaptions);
}

void TMainForm::reload() {
    reportSettingsFailure(app_.loadSettings().message(app_.strings()));
    app_.announceLocationChanged();
}

void TMainForm::UpdateDailyTimes(Recompute what) {
    const DateTime now = services_.clock->now();
    const NextCeremonyState next = computeNextCeremony(now, app_.settings().observer());
    if (what == Recompute::WithCaptions) view_->showTimes(next, now);
    app_.setCeremony(next);
}

void TMainForm::recomputeNow(const TimeMove& move) {
    UpdateDailyTimes(Recompute::WithCaptions);
    // The year's tables hold the zone they were computed in.
    if (move.zoneChanged) {
        if (windows_->CalendarOpen) windows_->refreshCalendar();
        else app_.yearCache().clear();
    }
    if (move.jump) startCeremonyMantra(alerts_->timeJumped(*move.jump));
    // The zone of the computer may give the ceremonies another hour.
    if (move.zoneChanged) keptFile_->renew();
    if (!quitting_ && clockTimer_->isActive()) clockTimer_->start(ClockTick::kFirstIntervalMs);
}

void TMainForm::connectCommands() {
    const TrayMenu& m = menu();
    connect(m.SUNRISE, &QAction::triggered, this, [this] { playMantraSound(true); });
    connect(m.SUNSET, &QAction::triggered, this, [this] { playMantraSound(false); });
    connect(m.Exit1, &QAction::triggered, this, &TMainForm::exitCommand);
    connect(m.MyKirevanCalendar1, &QAction::triggered, this, [this] { windows_->calendarCommand(); });
    for (QAction* item : {m.MYCITY, m.ChangeMyLocation1, m.ChangeMyLocation2})
        connect(item, &QAction::triggered, this, &TMainForm::openLocationDialog);
    connect(m.LearnKirevan1, &QAction::triggered, this, [this] { windows_->mantrasCommand(true); });
    connect(m.ListenToMantras1, &QAction::triggered, this, [this] { windows_->mantrasCommand(false); });
    connect(m.About1, &QAction::triggered, this, [this] { windows_->aboutCommand(); });
    connect(m.KeepCalendarFile1, &QAction::triggered, this, &TMainForm::keptFileCommand);
    for (QAction* page : m.webPages())
        connect(page, &QAction::triggered, this, [this, page] {
            services_.web->OpenWebPage(webAddressOf(page->objectName(), WebSites::read(*app_.openStore())));
        });

    // A checkable action ticks itself before its handler runs; the command
    // decides the tick, so every option item goes through optionCommand.
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        if (QAction* a = optionAction(item))
            connect(a, &QAction::triggered, this, [this, item] { optionCommand(item); });
    }
    for (QAction* a : m.languages)
        connect(a, &QAction::triggered, this, [this, a] {
            app_.settings().main.LanguageName = a->data().toString();
            app_.applyLanguage();
            app_.announceSettingsChanged();
            reportSettingsFailure(app_.saveOptions());
        });
}

void TMainForm::optionCommand(Item item) {
    SettingsModel& model = app_.settings();
    const OptionCommandEffects e = runOptionCommand(item, model);
    if (e.closeCountdown) alerts_->closeCountdown();
    if (e.disableBeeper) alerts_->stopBeeper();
    if (e.resetReminder) alerts_->resetReminder();
    if (e.animate) model.iconAnimates = *e.animate;
    if (e.runAtStartup) services_.autostart->RunAtStartupEntry(*e.runAtStartup);
    if (e.checkForUpdates) updates_->start(UpdateNotifier::Asked::ByUser);
    app_.announceSettingsChanged();
    if (e.store) reportSettingsFailure(app_.saveOptions());
    if (e.newTimes) UpdateDailyTimes(Recompute::WithCaptions);
    if (e.refreshCalendar) windows_->refreshCalendar();
}

void TMainForm::retranslate() {
    const LanguageLoad& load = app_.lastLanguageLoad();
    if (!load.detail.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(load.detail));
    // A missing or broken file leaves the texts in force as they were; every
    // window, also one just made, takes them.
    if (!load.ok()) services_.boxes->error(load.message);
    else useQtTranslations(load.locale);
    view_->showCaptions();
    if (standIn_) applyCaptions(app_.captions(), standIn_->objectName(), {standIn_.get()});
    UpdateDailyTimes(Recompute::WithCaptions);
}

void TMainForm::showStandIn(bool show) {
    if (show && !standIn_) {
        standIn_ = std::make_unique<KirevanWindow>(menu());
        applyCaptions(app_.captions(), standIn_->objectName(), {standIn_.get()});
        connect(standIn_.get(), &KirevanWindow::closeRequested, this, &TMainForm::exitCommand);
    }
    if (!standIn_) return;
    if (show) {
        UpdateDailyTimes(Recompute::WithCaptions);
        standIn_->show();
    } else {
        standIn_->hide();
    }
}

void TMainForm::exitCommand() {
    // One question at a time: a close request while it is asked adds none.
    if (asking_ || quitting_) return;
    alerts_->closeReminder();
    asking_ = true;
    const bool yes = confirmExit();
    asking_ = false;
    if (!yes) return;
    quitting_ = true;
    // The application closes its windows as it quits; the stand-in, which
    // otherwise turns a close into this question, now lets itself close.
    if (standIn_) standIn_->allowClose();
    clockTimer_->stop();
    emit quitRequested();
}

bool TMainForm::confirmExit() {
    if (!services_.boxes->confirm(app_.strings().text(Text::ExitQuestion))) return false;
    // The year's computation may still run in the library (Exit right after
    // the start): it ends before the library goes.
    app_.yearCache().finish();
    app_.library().unload();
    return true;
}

void TMainForm::clockTicked() {
    if (app_.settings().main.FirstRun) {
        app_.settings().main.FirstRun = false;
        services_.tray->showBalloon(app_.strings().text(Text::WelcomeTitle), app_.strings().text(Text::WelcomeText),
                                    kWelcomeBalloonMs);
        openLocationDialog();
    }
    // The stand-in window shows the time left, so it follows every tick.
    UpdateDailyTimes(standIn_ && standIn_->isVisible() ? Recompute::WithCaptions : Recompute::StateOnly);
    windows_->clockTicked();
    keptFile_->renewIfDue();

    const ClockTickResult r = alerts_->tick(services_.videoPlays);
    startCeremonyMantra(r);
    clockTimer_->start(r.nextIntervalMs);
}

void TMainForm::startCeremonyMantra(const ClockTickResult& r) {
    if (!r.startMantra) return;
    const bool sunrise = r.ceremony.sunrise;
    if (windows_->startCeremonyMantra(sunrise))
        emit ceremonyAnnounced(sunrise, QStringLiteral("mantras window"), r.ceremony.at, r.lateMs);
    else alerts_->announceAsNormal(sunrise);
}

void TMainForm::playMantraSound(bool sunrise) {
    const MantraMedium sound = ceremonySound(*app_.openStore(), services_.programFolder, sunrise);
    services_.player->play(sound.userChosen ? sound.file
                           : sunrise        ? QStringLiteral("sunrisemantra.wav")
                                            : QStringLiteral("sunsetmantra.wav"));
}

void TMainForm::openLocationDialog() { windows_->locationCommand(); }

KeptFileDialog* TMainForm::keptFileDialog() const { return keptFileDialog_.data(); }

void TMainForm::keptFileCommand() {
    if (!keptFileDialog_)
        keptFileDialog_ = new KeptFileDialog(*keptFile_, app_.strings(),
                                             [this](QWidget* parent, const QString& title, const QString& suggested) {
                                                 return askKeptFile(parent, title, suggested);
                                             });
    bringToFront(keptFileDialog_);
}

void TMainForm::activate() {
    UpdateDailyTimes(Recompute::WithCaptions);
    if (standIn_ && standIn_->isVisible()) {
        standIn_->showNormal();
        standIn_->raise();
        standIn_->activateWindow();
        return;
    }
    const QRect where = services_.tray->geometry();
    menu().PopupMenu->popup(where.isEmpty() ? QCursor::pos() : where.center());
}

}  // namespace kirevan
