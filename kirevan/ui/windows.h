// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QObject>
#include <QPointer>
#include <memory>

namespace kirevan {

class AppState;
class TForm1;
class TForm2;
class TForm3;
class TFormAbout;
class Timer;
struct Services;

// The program's windows other than the tray and its alerts: it creates each
// on demand, shows the existing one instead of a second, and keeps the flags
// that say which exist (a window's closing clears its flag). The windows
// read and change the application state; every window that exists follows
// its language, a new place and the daylight-saving choice.
class Windows : public QObject {
    Q_OBJECT
public:
    Windows(const Services& services, AppState& app, QObject* parent = nullptr);
    ~Windows() override;

    bool CalendarOpen = false;
    bool LocationDialogOpen = false;
    bool MantrasOpen = false;
    bool AboutOpen = false;
    // The mantras window was opened for a ceremony and closes after the mantra.
    bool MantraStartedByClock = false;

    // "Learn The Mantras" (tutorial false) and "Learn Kirevan": the window,
    // or, where our movies cannot play, an offer of the page that explains
    // what to install.
    void mantrasCommand(bool tutorial);
    // Training mode at the ceremony's second: the window comes to the front,
    // plays the mantra and closes after it. False when there is no recording
    // of the mantra to play; when the movie does not begin within
    // kMantraStartMs (no picture, no sound: a codec missing, a stuck player),
    // ceremonyMantraFailed() follows. Either way the caller announces the
    // ceremony as normal mode does, so none passes in silence.
    bool startCeremonyMantra(bool sunrise);
    static constexpr int kMantraStartMs = 5000;
    // "About": the window, with its intro sound the first time.
    void aboutCommand();
    // "My Kirevan Calendar": the month view.
    void calendarCommand();
    // The location items and the first-run welcome: the dialog, its fields
    // loaded afresh from the settings file (which reloads the settings in
    // force too, and says so).
    void locationCommand();
    // An open calendar redraws its month with the year computed anew.
    void refreshCalendar();
    // Every clock tick: an open calendar moves its today mark after midnight.
    void clockTicked();

    TForm1* calendar() const;
    TForm2* locationDialog() const;
    TForm3* mantras() const;
    TFormAbout* about() const;

    // Every window that exists now.
    QList<QWidget*> existing() const;
    // What the alerts keep clear of: the mantras window's frame while it
    // shows (with its title bar, also before the window manager framed it).
    QList<QRect> alertsKeepClearOf() const;
    // Every window that exists takes its texts from the table.
    void applyTexts();

signals:
    // The ceremony's mantra did not begin; the window it was to play in is closed.
    void ceremonyMantraFailed(bool sunrise);
    // The mantras window came up (or forward): the alerts make room.
    void mantrasShown();

private:
    TForm3* showMantras();
    void opened();
    void ceremonyMantraEnded(bool began);
    void locationChanged();
    void settingsChanged();

    const Services& services_;
    AppState& app_;
    QPointer<TForm1> calendar_;
    QPointer<TForm2> location_;
    QPointer<TForm3> mantras_;
    QPointer<TFormAbout> about_;
    std::unique_ptr<Timer> mantraWatch_;
    bool ceremonyPending_ = false;  // a ceremony's mantra has not begun yet
    bool ceremonySunrise_ = false;
    bool autoDaylightSaving_ = false;  // as the location dialog was last shown it
};

}  // namespace kirevan
