// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace kirevan {

class CaptionTable;
class CountryList;
class TForm1;
class TForm2;
class TForm3;
class TFormAbout;
class Timer;
class YearDataCache;
struct Services;
struct SettingsModel;
struct StringTables;

// The program's windows other than the tray and its alerts: it creates each
// on demand, shows the existing one instead of a second, and keeps the flags
// that say which exist (a window's closing clears its flag).
class Windows : public QObject {
    Q_OBJECT
public:
    struct Context {
        const Services& services;
        SettingsModel& model;
        const CountryList& countries;
        YearDataCache& cache;
        const StringTables& strings;
        const CaptionTable& captions;
        // Runs when a window is created: the language file is read again and
        // every window (the new one too) takes its texts through applyTexts().
        std::function<void()> ApplyLanguage;
    };

    explicit Windows(Context context, QObject* parent = nullptr);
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
    // force too: the caller shows their ticks).
    void locationCommand();
    // An open calendar redraws its month with the year computed anew.
    void refreshCalendar();
    // Every clock tick: an open calendar moves its today mark after midnight.
    void clockTicked();
    // The tray item "Daylight Saving from System Clock" changed the setting:
    // an open location dialog shows it too.
    void autoDaylightSavingChanged();

    TForm1* calendar() const;
    TForm2* locationDialog() const;
    TForm3* mantras() const;
    TFormAbout* about() const;

    // Every window that exists now.
    QList<QWidget*> existing() const;
    // Every window that exists takes its texts from the table.
    void applyTexts();

signals:
    // The dialog's Save put a new location in force (and stores it).
    void locationSaved();
    // The ceremony's mantra did not begin; the window it was to play in is closed.
    void ceremonyMantraFailed(bool sunrise);

private:
    TForm3* showMantras();
    void opened();
    void ceremonyMantraEnded(bool began);

    Context context_;
    QPointer<TForm1> calendar_;
    QPointer<TForm2> location_;
    QPointer<TForm3> mantras_;
    QPointer<TFormAbout> about_;
    std::unique_ptr<Timer> mantraWatch_;
    bool ceremonyPending_ = false;  // a ceremony's mantra has not begun yet
    bool ceremonySunrise_ = false;
};

}  // namespace kirevan
