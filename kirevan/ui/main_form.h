// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "core/almanac/almanac_library.h"
#include "core/calendar/year_data_cache.h"
#include "core/clock/clock_tick.h"
#include "core/location/country_list.h"
#include "core/session/clock_jump.h"
#include "core/settings/settings_model.h"
#include "core/sun/next_ceremony.h"
#include "core/text/captions.h"
#include "core/text/string_tables.h"
#include "ui/services.h"
#include "ui/tray/tray_menu.h"
#include "ui/windows.h"

class QAction;

namespace kirevan {

class AlertWindow;
class CeremonyAlerts;
class CountdownWindow;
class IconAnimation;
class KirevanWindow;
class NotificationAreaWatch;
class SettingsStore;
class Timer;
class UpdateNotifier;

// The program's hidden main form. It owns the settings in force, the
// next-ceremony state, the text tables, the bound almanac library, the tray
// icon with its menu and the clock, and coordinates the windows; it never
// shows a window of its own.
class TMainForm : public QObject {
    Q_OBJECT
public:
    // Construction: binds the almanac library from the program's folder
    // (every relative data file resolves there too).
    explicit TMainForm(Services services, QObject* parent = nullptr);
    ~TMainForm() override;

    // The creation event: settings, flag, daily times; then the tray icon shows.
    void FormCreate();

    // Recomputes the next-ceremony state; mode 1 also rewrites the captions.
    void UpdateDailyTimes(int mode);

    // The close confirmation; true when the user chose to end the program.
    bool FormCloseQuery();
    bool quitting() const { return quitting_; }

    // Brings the running copy forward when a second start asks for it.
    void activate();
    // The settings file changed behind our back (kirevan-cli location): the
    // settings in force, the flag, the times and an open calendar follow.
    void reload();
    // Time moved under the program (a sleep, a clock step, a zone change):
    // times, captions and the year's tables follow at once, and the clock
    // tick decides anew; a ceremony skipped a moment ago gets one note.
    void recomputeNow(const TimeMove& move);

    // Loads the language file of LanguageName and gives every window that
    // exists its texts; a missing or broken file is reported and changes
    // nothing.
    void ApplyLanguage();
    const CaptionTable& captions() const { return captions_; }

    // The clock tick: first-run welcome, daily times, exact-time
    // announcement, reminder, next interval.
    void JvTimer1Timer();

    const SettingsModel& settings() const { return model_; }
    const NextCeremonyState& state() const { return state_; }
    const StringTables& strings() const { return strings_; }
    const AlmanacLibrary& library() const { return library_; }
    const YearDataCache& yearCache() const { return cache_; }
    const TrayMenu& menu() const { return menu_; }
    // The action of an option item, in the tray menu or the countdown window's.
    QAction* optionAction(Item item) const;
    Windows& windows() const { return *windows_; }
    UpdateNotifier& updates() const { return *updates_; }
    CeremonyAlerts& alerts() const { return *alerts_; }
    AlertWindow* alertWindow() const;
    CountdownWindow* countdownWindow() const;
    Timer* clockTimer() const { return JvTimer1.get(); }
    bool ReminderShown() const { return clockTick_.ReminderShown; }
    bool iconAnimates() const;
    // The window shown while the desktop has no notification area; null
    // before it was first needed.
    KirevanWindow* kirevanWindow() const { return standIn_.get(); }

signals:
    // The user confirmed Exit; the application should quit.
    void quitRequested();
    // A ceremony's exact second was announced, and how ("mantras window",
    // "alert", "balloon", "sound"); for the program's trace.
    void ceremonyAnnounced(bool sunrise, const QString& how);
    // The location dialog's Save or a reload put a new place in force.
    void locationInForce();

private:
    void loadSettings();
    void syncMenuTicks();
    void ShowCountryFlag();
    void connectCommands();
    void optionCommand(Item item);
    void saveOptions();
    void exitCommand();
    void retranslate();
    void showStandIn(bool show);
    void locationChanged();
    void openLocationDialog();
    // Carries out what a tick decided; `sunrise` is the ceremony's kind, and
    // with `ownSound` its sound is the user's own recording where there is one.
    void carryOut(const ClockTickResult& r, bool sunrise, bool ownSound = true);
    void announceAsNormal(bool sunrise);
    // The SUNRISE and SUNSET items: the mantra's sound, the user's own if chosen.
    void playMantraSound(bool sunrise);
    QString dataPath(const QString& relative) const;
    std::unique_ptr<SettingsStore> openStore() const;

    Services services_;
    struct OwnServices;
    std::unique_ptr<OwnServices> own_;
    AlmanacLibrary library_;
    YearDataCache cache_{library_, model_.main};
    StringTables strings_ = StringTables::english();
    CaptionTable captions_ = CaptionTable::english();
    CountryList countries_;
    SettingsModel model_;
    NextCeremonyState state_;
    TrayMenu menu_;
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<UpdateNotifier> updates_;
    std::unique_ptr<Timer> playerProbe_;

    ClockTick clockTick_;
    std::unique_ptr<Timer> JvTimer1;
    std::unique_ptr<CeremonyAlerts> alerts_;
    std::unique_ptr<IconAnimation> animation_;
    std::unique_ptr<NotificationAreaWatch> trayWatch_;
    std::unique_ptr<KirevanWindow> standIn_;
    bool asking_ = false;    // the close confirmation is on screen
    bool quitting_ = false;  // the user confirmed Exit
};

}  // namespace kirevan
