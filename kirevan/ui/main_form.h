// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "core/session/clock_jump.h"
#include "core/settings/option_items.h"
#include "core/state/app_state.h"
#include "ui/services.h"
#include "ui/tray_menu_view.h"
#include "ui/windows.h"

class QAction;
class QWidget;

namespace kirevan {

class BusyBalloon;
class CeremonyAlerts;
class IconAnimation;
class KeptCalendarFile;
class KeptFileDialog;
class KirevanWindow;
class NotificationAreaWatch;
class Timer;
class UpdateNotifier;

// What a recomputation of the next ceremony rewrites besides the state.
enum class Recompute {
    WithCaptions,  // the tray menu's times, the tool tip and the daylight-saving note too
    StateOnly,     // only the next-ceremony state (a clock tick with nothing on screen)
};

// The program's hidden main form. It holds the application state and the
// tray icon with its menu, runs the clock, and coordinates the windows and
// alerts, which follow the state's signals; it never shows a window of its
// own.
class TMainForm : public QObject {
    Q_OBJECT
public:
    // Every service is given (app/main.cpp composes the machine's own).
    // Binds the almanac library from the program's folder.
    explicit TMainForm(Services services, QObject* parent = nullptr);
    ~TMainForm() override;

    // The creation event: settings, language, flag, daily times; then the
    // tray icon shows and the clock starts.
    void start();

    // Recomputes the next-ceremony state.
    void UpdateDailyTimes(Recompute what);
    // Time moved under the program (a sleep, a clock step, a zone change):
    // the times, captions and the year's tables follow, and a clock tick
    // comes at once instead of at the next interval; a ceremony skipped a
    // moment ago gets one short note.
    void recomputeNow(const TimeMove& move = {});

    // Brings the running copy forward when a second start asks for it.
    void activate();
    // The settings file changed behind our back (kirevan-cli location): the
    // settings in force, the flag, the times and an open calendar follow.
    void reload();

    // For tests and the program's trace.
    const AppState& appState() const { return app_; }
    const TrayMenu& menu() const { return view_->menu(); }
    // The action of an option item, in the tray menu or the countdown window's.
    QAction* optionAction(Item item) const { return view_->optionAction(item); }
    Windows& windows() const { return *windows_; }
    // The calendar file kept up to date, its dialog while open, and how the
    // dialog asks for the file (a save dialog; tests put their own answer).
    KeptCalendarFile& keptFile() const { return *keptFile_; }
    KeptFileDialog* keptFileDialog() const;
    std::function<QString(QWidget*, const QString& title, const QString& suggested)> askKeptFile;
    UpdateNotifier& updates() const { return *updates_; }
    CeremonyAlerts& alerts() const { return *alerts_; }
    Timer* clockTimer() const { return clockTimer_.get(); }
    bool iconAnimates() const;
    // The window shown while the desktop has no notification area; null
    // before it was first needed.
    KirevanWindow* kirevanWindow() const { return standIn_.get(); }

signals:
    // The user confirmed Exit; the application should quit.
    void quitRequested();
    // A ceremony's exact second was announced, and how ("mantras window",
    // "alert", "balloon", "sound"), with the ceremony's second and how long
    // after it (0 when on time); for the program's trace.
    void ceremonyAnnounced(bool sunrise, const QString& how, kirevan::DateTime at, qint64 lateMs);
    // The location dialog's Save or a reload put a new place in force.
    void locationInForce();

private:
    void followSettings();
    void followLocation();
    void retranslate();
    void connectCommands();
    void optionCommand(Item item);
    void exitCommand();
    bool confirmExit();
    void showStandIn(bool show);
    void openLocationDialog();
    void keptFileCommand();
    void clockTicked();
    // Training mode's mantras window for the ceremony a tick announced.
    void startCeremonyMantra(const ClockTickResult& r);
    // The SUNRISE and SUNSET items: the mantra's sound, the user's own if chosen.
    void playMantraSound(bool sunrise);
    void reportSettingsFailure(const QString& failure);

    Services services_;
    AppState app_;
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<Timer> clockTimer_;
    std::unique_ptr<CeremonyAlerts> alerts_;
    std::unique_ptr<TrayMenuView> view_;
    std::unique_ptr<IconAnimation> animation_;
    std::unique_ptr<NotificationAreaWatch> trayWatch_;
    std::unique_ptr<UpdateNotifier> updates_;
    std::unique_ptr<BusyBalloon> busy_;
    std::unique_ptr<KirevanWindow> standIn_;
    std::unique_ptr<KeptCalendarFile> keptFile_;
    QPointer<KeptFileDialog> keptFileDialog_;
    bool asking_ = false;    // the close confirmation is on screen
    bool quitting_ = false;  // the user confirmed Exit
};

}  // namespace kirevan
