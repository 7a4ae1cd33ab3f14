#include "main_form.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <cstdio>

#include "core/settings_store.h"
#include "core/tray_captions.h"
#include "platform/message_boxes.h"
#include "platform/tray_icon.h"
#include "platform/wave_player.h"
#include "ui/bar_menu.h"
#include "ui/tray_menu.h"

namespace kirevan {
namespace {

constexpr int kAnimationFrames = 8;
constexpr int kAnimationMs = 150;
// A tray host may start after us at login; only then is it worth a word.
constexpr int kTrayWaitMs = 2000;
constexpr int kTrayWaitBeforeNotice = 5;  // polls

}  // namespace

TMainForm::TMainForm(Services services, QString programFolder, QObject* parent)
    : QObject(parent),
      services_(services),
      programFolder_(std::move(programFolder)),
      countries_(CountryList::load(dataPath(QStringLiteral("countrylist.csv")))),
      model_(countries_) {
    setObjectName(QStringLiteral("MainForm"));
    if (!library_.load(programFolder_)) {
        std::fprintf(stderr, "%s", qPrintable(library_.detail()));
        services_.boxes->plain(library_.errorMessage());
    }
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
    services_.tray->setToolTip(strings_.var(1));
    services_.tray->setContextMenu(menu_);
}

TMainForm::~TMainForm() { delete menu_; }

QString TMainForm::dataPath(const QString& relative) const {
    return QDir(programFolder_).absoluteFilePath(relative);
}

QMenu* TMainForm::trayMenu() const { return menu_; }

QAction* TMainForm::action(const QString& name) const {
    return menu_->findChild<QAction*>(name);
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
    ShowCountryFlag();
    UpdateDailyTimes(1);
    showTrayIcon();
}

void TMainForm::loadSettings() {
    try {
        SettingsStore store;
        LoadSettings(store, countries_, model_);
    } catch (const SettingsWriteError& e) {
        services_.boxes->error(e.message());
    }
    syncMenuTicks();
    if (model_.iconAnimates)
        animation_.start();
    else
        animation_.stop();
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

    // A checkable action ticks itself before its handler runs; the command
    // decides the tick, so every option item goes through optionCommand.
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        if (QAction* a = action(item))
            connect(a, &QAction::triggered, this, [this, item] { optionCommand(item); });
    }
}

void TMainForm::optionCommand(Item) {
    // The option commands come with the clock and reminders; until then a
    // click leaves the stored choice as it is.
    syncMenuTicks();
}

void TMainForm::exitCommand() {
    if (FormCloseQuery()) emit quitRequested();
}

bool TMainForm::FormCloseQuery() {
    if (!services_.boxes->confirm(strings_.var(20))) return false;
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
