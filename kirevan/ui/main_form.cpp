// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_form.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <cstdio>

#include "core/clock/countdown_beeper.h"
#include "core/settings/option_commands.h"
#include "core/settings/settings_store.h"
#include "core/tray/tray_captions.h"
#include "core/tray/web_addresses.h"
#include "platform/autostart.h"
#include "platform/flash_installed.h"
#include "platform/message_boxes.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"
#include "platform/wave_player.h"
#include "platform/web_pages.h"
#include "ui/alerts/alert_window.h"
#include "ui/tray/bar_menu.h"
#include "ui/colours.h"
#include "ui/alerts/countdown_window.h"
#include "ui/tray/tray_menu.h"

namespace kirevan {
namespace {

constexpr int kAnimationFrames = 8;
constexpr int kAnimationMs = 150;
// A tray host may start after us at login; only then is it worth a word.
constexpr int kTrayWaitMs = 2000;
constexpr int kTrayWaitBeforeNotice = 5;  // polls
constexpr int kCountdownTickMs = 100;
constexpr int kWelcomeBalloonMs = 50000;

// The items of the Help menu (and Tell-A-Friend) that open a web page.
constexpr const char* kWebPageItems[] = {"TellAFriend1",      "GetKirevanSupplies1", "KirevanBooks1",
                                         "ProgramUserGuide1", "Suggestions1",        "HomePage1",
                                         "iKirevanfoiPhone1"};

// The reminder alert as it was designed: 500 x 200 at (390, 397), shown
// for 30 s, the message large in a rounded bold hand, on white to light
// orange.
void designReminderAlert(AlertWindow& alert) {
    alert.setHeaderText(QStringLiteral("Kirevan Reminder"));
    alert.setHeaderFont(AlertWindow::boldFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 16));
    alert.setMessageFont(AlertWindow::boldFont(
        {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")}, 40));
    alert.setColourTo(windowsColour(10079487));
    alert.setFixedSize(500, 200);
    alert.move(390, 397);
    alert.setDisplayTime(30000);
}

}  // namespace

TMainForm::TMainForm(Services services, QString programFolder, QObject* parent)
    : QObject(parent),
      services_(services),
      programFolder_(std::move(programFolder)),
      countries_(CountryList::load(dataPath(QStringLiteral("countrylist.csv")))),
      model_(countries_) {
    setObjectName(QStringLiteral("MainForm"));
    if (!services_.timers) services_.timers = (ownTimers_ = std::make_unique<QtTimerFactory>()).get();
    if (!services_.autostart)
        services_.autostart =
            (ownAutostart_ = std::make_unique<XdgAutostart>(QCoreApplication::applicationFilePath())).get();
    if (!services_.web) services_.web = (ownWeb_ = std::make_unique<QtWebPages>()).get();
    if (!services_.FlashInstalled) services_.FlashInstalled = &kirevan::FlashInstalled;

    JvTimer1 = services_.timers->create(QStringLiteral("JvTimer1"));
    JvTimer1->onTimeout = [this] { JvTimer1Timer(); };
    JvCountdownTimer = services_.timers->create(QStringLiteral("JvCountdownTimer"));
    JvCountdownTimer->onTimeout = [this] { JvCountdownTimerTimer(); };
    JvCountdownBeeperTimer = services_.timers->create(QStringLiteral("JvCountdownBeeperTimer"));
    JvCountdownBeeperTimer->onTimeout = [this] { JvCountdownBeeperTimerTimer(); };

    JvDesktopAlert1 = std::make_unique<AlertWindow>(*services_.timers, QStringLiteral("JvDesktopAlert1"));
    designReminderAlert(*JvDesktopAlert1);
    connect(JvDesktopAlert1.get(), &AlertWindow::closed, this, &TMainForm::JvDesktopAlert1Close);
    JvCountdownAlert = std::make_unique<CountdownWindow>(*services_.timers);
    connect(JvCountdownAlert.get(), &AlertWindow::closed, this, &TMainForm::JvCountdownAlertClose);
    if (!library_.load(programFolder_)) {
        std::fprintf(stderr, "%s", qPrintable(library_.detail()));
        services_.boxes->plain(library_.errorMessage());
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        JvCountdownAlert->move(screen->geometry().width() - 480, 30);
    model_.main.TimeAccuracy = 0;

    menu_ = buildTrayMenu(dataPath(QStringLiteral("Gfx/Icons/menu")));
    menu_->setBarCaption(QStringLiteral("Kirevan"));
    menu_->setBarPicture(QPixmap(dataPath(QStringLiteral("Gfx/Icons/tray/tray-22.png"))));
    connect(menu_, &QMenu::aboutToShow, this, [this] { UpdateDailyTimes(1); });
    connectCommands();

    for (int i = 0; i < kAnimationFrames; ++i) {
        QIcon icon;
        for (int size : {16, 22, 32})
            icon.addFile(dataPath(QStringLiteral("Gfx/Icons/anim/tray-%1-frame%2.png").arg(size).arg(i)));
        frames_ << icon;
    }
    animation_.setParent(this);
    animation_.setObjectName(QStringLiteral("TrayAnimation"));
    trayWait_.setParent(this);
    trayWait_.setObjectName(QStringLiteral("TrayWait"));
    animation_.setInterval(kAnimationMs);
    connect(&animation_, &QTimer::timeout, this, [this] { setIconFrame((frame_ + 1) % kAnimationFrames); });

    services_.tray->setIcon(frames_.value(0));
    services_.tray->setToolTip(strings_.text(Text::BalloonTitle));
    services_.tray->setContextMenu(menu_);
    connect(services_.tray, &TrayIcon::clicked, this, &TMainForm::JvTrayIcon1Click);
}

TMainForm::~TMainForm() { delete menu_; }

QString TMainForm::dataPath(const QString& relative) const {
    return QDir(programFolder_).absoluteFilePath(relative);
}

QMenu* TMainForm::trayMenu() const { return menu_; }

QAction* TMainForm::action(const QString& name) const {
    if (QAction* a = menu_->findChild<QAction*>(name)) return a;
    return JvCountdownAlert->PopupMenu1()->findChild<QAction*>(name);
}

QAction* TMainForm::action(Item item) const {
    const std::string_view name = itemName(item);
    return action(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

void TMainForm::FormCreate() {
    model_.main.FirstRun = false;
    model_.main.DataYear = 0;
    model_.main.ReminderInterval = 30;
    loadSettings();
    // The installer used to create the start-up entry that the item's tick
    // promises; here the first start does.
    if (model_.main.FirstRun && model_.ticks.ticked(Item::RunatWindowsStartup1))
        services_.autostart->RunAtStartupEntry(true);
    ShowCountryFlag();
    UpdateDailyTimes(1);
    showTrayIcon();
    JvTimer1->start(ClockTick::kFirstIntervalMs);
}

void TMainForm::loadSettings() {
    try {
        SettingsStore store;
        LoadSettings(store, countries_, model_);
    } catch (const SettingsWriteError& e) {
        services_.boxes->error(e.message());
    }
    syncMenuTicks();
    startAnimation(model_.iconAnimates);
}

void TMainForm::startAnimation(bool on) {
    if (on) {
        if (!animation_.isActive()) animation_.start();
    } else {
        animation_.stop();
        setIconFrame(0);
    }
}

void TMainForm::syncMenuTicks() {
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        if (QAction* a = action(item)) a->setChecked(model_.ticks.ticked(item));
    }
    if (QAction* a = action(Item::CountdownTimer1)) a->setEnabled(model_.ticks.countdownTimerEnabled());
}

void TMainForm::ShowCountryFlag() {
    const QString code = countries_.codeOf(model_.activeRecord().country);
    if (code.isEmpty()) return;
    for (const QString& name : {code, code.toUpper()}) {
        const QString path = dataPath(QStringLiteral("Gfx/Flags/%1.bmp").arg(name));
        if (QFileInfo::exists(path)) {
            action(QStringLiteral("MYCITY"))->setIcon(QIcon(path));
            return;
        }
    }
}

void TMainForm::UpdateDailyTimes(int mode) {
    const DateTime now = services_.clock->now();
    NextCeremonyState next = computeNextCeremony(now, model_.observer());
    if (mode == 1) {
        const TrayCaptions c = buildTrayCaptions(next, strings_, model_.main.LocationName,
                                                 model_.main.TimeAccuracy, QLocale::system());
        action(QStringLiteral("MYCITY"))->setText(c.MYCITY);
        action(QStringLiteral("SUNRISE"))->setText(c.SUNRISE);
        action(QStringLiteral("SUNSET"))->setText(c.SUNSET);
        action(QStringLiteral("NEXTKIREVAN"))->setText(c.NEXTKIREVAN);
        services_.tray->setToolTip(c.hint);
    }
    state_ = next;
}

void TMainForm::connectCommands() {
    connect(action(QStringLiteral("SUNRISE")), &QAction::triggered, this,
            [this] { services_.player->play(QStringLiteral("sunrisemantra.wav")); });
    connect(action(QStringLiteral("SUNSET")), &QAction::triggered, this,
            [this] { services_.player->play(QStringLiteral("sunsetmantra.wav")); });
    connect(action(QStringLiteral("Exit1")), &QAction::triggered, this, &TMainForm::exitCommand);
    for (const char* name : kWebPageItems)
        connect(action(QLatin1String(name)), &QAction::triggered, this,
                [this, name] { webPageCommand(QLatin1String(name)); });

    // A checkable action ticks itself before its handler runs; the command
    // decides the tick, so every option item goes through optionCommand.
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        if (QAction* a = action(item))
            connect(a, &QAction::triggered, this, [this, item] { optionCommand(item); });
    }
}

void TMainForm::optionCommand(Item item) {
    const OptionCommandEffects e = runOptionCommand(item, model_);
    if (e.closeCountdown) {
        JvCountdownAlert->closeAlert();
        JvCountdownTimer->stop();
    }
    if (e.disableBeeper) JvCountdownBeeperTimer->stop();
    if (e.resetReminder) clockTick_.resetReminder();
    if (e.animate) startAnimation(*e.animate);
    if (e.runAtStartup) services_.autostart->RunAtStartupEntry(*e.runAtStartup);
    // Unhandled items (the language) keep their ticks until their command comes.
    syncMenuTicks();
    if (e.store) saveOptions();
    // e.refreshCalendar: the calendar window redraws itself once it exists.
}

void TMainForm::saveOptions() {
    try {
        SettingsStore store;
        SaveOptions(store, model_);
    } catch (const SettingsWriteError& e) {
        services_.boxes->error(e.message());
    }
}

void TMainForm::webPageCommand(const QString& itemName) {
    const SettingsStore store;
    services_.web->OpenWebPage(webAddressOf(itemName, WebSites::read(store)));
}

void TMainForm::exitCommand() {
    if (JvDesktopAlert1->isVisible()) JvDesktopAlert1->closeAlert();
    if (FormCloseQuery()) emit quitRequested();
}

void TMainForm::JvTimer1Timer() {
    if (model_.main.FirstRun) {
        model_.main.FirstRun = false;
        services_.tray->showBalloon(strings_.text(Text::WelcomeTitle), strings_.text(Text::WelcomeText), kWelcomeBalloonMs);
        // The location dialog opens here once it exists.
    }
    UpdateDailyTimes(2);

    // Whether the movie player works matters only at a ceremony in
    // training mode (or with no mode); asking costs a media back-end query.
    const MenuTicks& ticks = model_.ticks;
    const bool askPlayer = state_.SecondsToNext == 0 && !ticks.ticked(Item::Normal1) && !ticks.ticked(Item::Office1);
    const ClockTickResult r = clockTick_.decide(
        state_, ClockOptions::from(ticks, model_.main.ReminderInterval, askPlayer && services_.FlashInstalled()),
        strings_);

    if (r.balloon) services_.tray->showBalloon(QString(), r.balloonText, r.balloonMs);
    if (!r.alertMessage.isEmpty()) JvDesktopAlert1->setMessageText(r.alertMessage);
    if (!r.sound.isEmpty()) services_.player->play(r.sound);
    if (r.showAlert) JvDesktopAlert1->showAlert();
    // r.startMantra: the mantras window plays the mantra once it exists.
    if (r.showCountdown) showCountdown();
    if (r.beeper == ClockTickResult::Beeper::Enable && !JvCountdownBeeperTimer->isActive())
        JvCountdownBeeperTimer->start(kCountdownTickMs);
    else if (r.beeper == ClockTickResult::Beeper::Disable)
        JvCountdownBeeperTimer->stop();
    JvTimer1->start(r.nextIntervalMs);
}

void TMainForm::JvDesktopAlert1Close() { services_.player->stop(); }

void TMainForm::JvTrayIcon1Click() { services_.player->stop(); }

CountdownInput TMainForm::countdownInput() const {
    return {services_.clock->now(), state_.NextCeremony, model_.main.ReminderInterval,
            model_.ticks.ticked(Item::ShowSeconds), model_.main.TimeAccuracy};
}

void TMainForm::showCountdown() {
    // The window comes up with the look of this moment, never with the
    // colour it had at the last ceremony.
    const CountdownStep step = countdownStep(countdownInput(), JvCountdownAlert->look(), strings_);
    JvCountdownAlert->applyLook(step.look);
    // Covers the whole reminder interval, also when that is one hour.
    JvCountdownAlert->setDisplayTime((model_.main.ReminderInterval + 2) * 60 * 1000);
    JvCountdownAlert->showAlert();
    if (!JvCountdownTimer->isActive()) JvCountdownTimer->start(kCountdownTickMs);
}

void TMainForm::reshowCountdown() {
    CountdownReshowing = true;
    JvCountdownAlert->closeAlert();
    JvCountdownAlert->showAlert();
    CountdownReshowing = false;
}

void TMainForm::JvCountdownTimerTimer() {
    const CountdownStep step = countdownStep(countdownInput(), JvCountdownAlert->look(), strings_);
    JvCountdownAlert->setHeaderText(step.look.header);
    if (step.close) {
        JvCountdownAlert->closeAlert();
        JvCountdownTimer->stop();
        return;
    }
    CountdownSeconds = step.CountdownSeconds;
    JvCountdownAlert->applyLook(step.look);
    if (step.reshow && JvCountdownAlert->isVisible()) reshowCountdown();
}

void TMainForm::JvCountdownAlertClose() {
    if (!CountdownReshowing) JvCountdownTimer->stop();
}

void TMainForm::JvCountdownBeeperTimerTimer() {
    const BeeperStep step = beeperStep({services_.clock->now(), state_.NextCeremony,
                                        model_.ticks.ticked(Item::CountdownBeeper), model_.ticks.ticked(Item::Beep1)},
                                       MinuteBeeped);
    BeeperSeconds = step.BeeperSeconds;
    if (step.disable) {
        JvCountdownBeeperTimer->stop();
        return;
    }
    // Queued on the player, so the menu and the countdown go on meanwhile.
    if (step.plays > 0) services_.player->playRepeated(step.sound, step.plays);
}

bool TMainForm::FormCloseQuery() {
    if (!services_.boxes->confirm(strings_.text(Text::ExitQuestion))) return false;
    library_.unload();
    return true;
}

void TMainForm::activate() {
    UpdateDailyTimes(1);
    const QRect where = services_.tray->geometry();
    menu_->popup(where.isEmpty() ? QCursor::pos() : where.center());
}

void TMainForm::setIconFrame(int frame) {
    frame_ = frame;
    services_.tray->setIcon(frames_.value(frame_));
}

void TMainForm::showTrayIcon() {
    services_.tray->show();
    if (services_.tray->isAvailable()) return;
    // No notification area yet: wait for one, and say so if it does not come.
    trayWaitTicks_ = 0;
    trayWait_.setInterval(kTrayWaitMs);
    connect(&trayWait_, &QTimer::timeout, this, [this] {
        if (services_.tray->isAvailable()) {
            trayWait_.stop();
            services_.boxes->hideNotice();
            services_.tray->show();
            return;
        }
        if (++trayWaitTicks_ == kTrayWaitBeforeNotice)
            services_.boxes->showNotice(
                QStringLiteral("Kirevan lives in the notification area (system tray), but this "
                               "desktop has none at the moment.\n\nKirevan keeps running and its "
                               "icon will appear as soon as a notification area is available."));
    });
    trayWait_.start();
}

}  // namespace kirevan
