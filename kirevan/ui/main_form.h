// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QIcon>
#include <functional>
#include <memory>

#include "core/time/clock.h"
#include "core/clock/clock_tick.h"
#include "core/location/country_list.h"
#include "core/sun/next_ceremony.h"
#include "core/settings/settings_model.h"
#include "core/text/string_tables.h"
#include "core/almanac/almanac_library.h"
#include "core/clock/countdown.h"

class QAction;
class QMenu;

namespace kirevan {

class AlertWindow;
class Autostart;
class BarMenu;
class CountdownWindow;
class MessageBoxes;
class Timer;
class TimerFactory;
class TrayIcon;
class WavePlayer;
class WebPages;

// The platform services the main form uses; each has a Qt implementation
// and, for tests, a fake. The ones left out get their Qt implementation.
struct Services {
    Clock* clock = nullptr;
    WavePlayer* player = nullptr;
    TrayIcon* tray = nullptr;
    MessageBoxes* boxes = nullptr;
    TimerFactory* timers = nullptr;
    Autostart* autostart = nullptr;
    WebPages* web = nullptr;
    std::function<bool()> FlashInstalled = nullptr;
};

// The program's hidden main form: owns the settings in force, the
// next-ceremony state, the string tables, the bound almanac library and the
// tray icon with its menu. It never shows a window of its own.
class TMainForm : public QObject {
    Q_OBJECT
public:
    // Construction: binds the almanac library from `programFolder` (every
    // relative data file resolves there too).
    TMainForm(Services services, QString programFolder, QObject* parent = nullptr);
    ~TMainForm() override;

    // The creation event: settings, flag, daily times; then the tray icon shows.
    void FormCreate();

    // Recomputes the next-ceremony state; mode 1 also rewrites the captions.
    void UpdateDailyTimes(int mode);

    // The close confirmation; true when the user chose to end the program.
    bool FormCloseQuery();

    // Brings the running copy forward when a second start asks for it.
    void activate();

    // The clock tick: first-run welcome, daily times, exact-time
    // announcement, reminder, next interval.
    void JvTimer1Timer();
    // The countdown window's and the beeper's 100 ms ticks.
    void JvCountdownTimerTimer();
    void JvCountdownBeeperTimerTimer();

    const SettingsModel& settings() const { return model_; }
    const NextCeremonyState& state() const { return state_; }
    const StringTables& strings() const { return strings_; }
    const AlmanacLibrary& library() const { return library_; }
    QMenu* trayMenu() const;
    QAction* action(const QString& name) const;
    QAction* action(Item item) const;
    AlertWindow* alertWindow() const { return JvDesktopAlert1.get(); }
    CountdownWindow* countdownWindow() const { return JvCountdownAlert.get(); }
    Timer* clockTimer() const { return JvTimer1.get(); }
    Timer* countdownTimer() const { return JvCountdownTimer.get(); }
    Timer* beeperTimer() const { return JvCountdownBeeperTimer.get(); }
    bool ReminderShown() const { return clockTick_.ReminderShown; }
    bool iconAnimates() const { return animation_.isActive(); }

    // Window flags: whether each window of the program exists.
    bool CalendarOpen = false;
    bool LocationDialogOpen = false;
    bool MantrasOpen = false;
    bool AboutOpen = false;

    // Countdown and beeper state.
    int CountdownSeconds = 0;
    int BeeperSeconds = 0;
    bool MinuteBeeped = false;
    bool CountdownReshowing = false;

signals:
    // The user confirmed Exit; the application should quit.
    void quitRequested();

private:
    void loadSettings();
    void syncMenuTicks();
    void ShowCountryFlag();
    void connectCommands();
    void optionCommand(Item item);
    void webPageCommand(const QString& itemName);
    void saveOptions();
    void exitCommand();
    void startAnimation(bool on);
    void JvDesktopAlert1Close();
    void JvTrayIcon1Click();
    void JvCountdownAlertClose();
    void showCountdown();
    void reshowCountdown();
    CountdownInput countdownInput() const;
    void showTrayIcon();
    void setIconFrame(int frame);
    QString dataPath(const QString& relative) const;

    Services services_;
    std::unique_ptr<TimerFactory> ownTimers_;
    std::unique_ptr<Autostart> ownAutostart_;
    std::unique_ptr<WebPages> ownWeb_;
    QString programFolder_;
    AlmanacLibrary library_;
    StringTables strings_ = StringTables::english();
    CountryList countries_;
    SettingsModel model_;
    NextCeremonyState state_;
    BarMenu* menu_ = nullptr;
    QVector<QIcon> frames_;
    int frame_ = 0;
    QTimer animation_;
    QTimer trayWait_;
    int trayWaitTicks_ = 0;

    ClockTick clockTick_;
    std::unique_ptr<Timer> JvTimer1;
    std::unique_ptr<Timer> JvCountdownTimer;
    std::unique_ptr<Timer> JvCountdownBeeperTimer;
    std::unique_ptr<AlertWindow> JvDesktopAlert1;
    std::unique_ptr<CountdownWindow> JvCountdownAlert;
};

}  // namespace kirevan
