// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/media/mantra_media.h"

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QVideoWidget;

namespace kirevan {

class Timer;
class TimerFactory;
struct StringTables;

// What the mantras window is given by the main form, which outlives it.
struct MantrasContext {
    TimerFactory& timers;
    // The shipped movies are Gfx/Movies/*.webm in this folder.
    QString programFolder;
    // The main form's flag: the clock opened the window for a ceremony, so it
    // closes itself about 3 s after the mantra. Cleared when that happens and
    // whenever the window closes.
    bool& MantraStartedByClock;
    // Where the user's own recordings are kept; none: only the shipped files.
    QString settingsFile = {};
    // The messages in force; none: English.
    const StringTables* strings = nullptr;
};

// "Kirevan for Linux - Learn The Mantras": plays the sunrise, sunset and
// Mahamrtyunja mantras and the ceremony tutorial over a resting picture.
// The user may choose a recording of their own for each; where only the
// shipped stand-in exists the window says so instead of playing it.
// Deletes itself when closed (keep a QPointer); closed() tells the main form
// to clear MantrasOpen.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    using Movie = Mantra;

    static constexpr int kWatchMs = 1000;
    static constexpr int kHideAfterMs = 3000;
    // Seconds a movie may sit loading or playing without moving before it
    // counts as ended, so a stuck player cannot keep a clock-opened window.
    static constexpr int kStuckTicks = 30;

    explicit TForm3(const MantrasContext& context, QWidget* parent = nullptr);
    ~TForm3() override;

    // Sets every text of the window; language files replace them by objectName.
    void setTexts();
    // The messages changed (another language): the notice follows.
    void setStrings(const StringTables& strings);

    // The movie buttons (the clock calls the first two, "Learn Kirevan" the
    // tutorial) and the close button.
    void playSunrise() { play(Movie::Sunrise); }
    void playSunset() { play(Movie::Sunset); }
    void playMahamrtyunja() { play(Movie::Mahamrtyunja); }
    void playTutorial() { play(Movie::Tutorial); }
    void closeWindow();
    // Plays the recording of `movie`; false (and the notice instead) when
    // there is none but the shipped stand-in, or no file at all.
    bool play(Movie movie);
    // Whether `movie` has a recording worth playing as the mantra.
    bool hasRecording(Movie movie) const;
    // The user picks a file of their own for `movie` (a file dialog); an
    // empty choice keeps what was there.
    void chooseRecording(Movie movie);
    // Stores `file` as the user's recording of `movie` (empty: the shipped
    // one again); false, with the reason shown, when it cannot be stored.
    bool useRecording(Movie movie, const QString& file);

    // Every second: a movie that has ended (or none at all) hides the player
    // after the hide timer's 3 s; one that is loading, playing or paused keeps it.
    void watchMovie();
    // Hides the player; closes a window the clock opened.
    void hidePlayer();

    // The file `movie` plays: the user's own, or the one in the program folder.
    QString movieFile(Movie movie) const;
    MantraMedium medium(Movie movie) const;

    QVideoWidget* videoWidget() const { return video_; }
    QLabel* notice() const { return notice_; }
    QMediaPlayer* player() const { return player_; }
    Timer* watchTimer() const { return watchTimer_.get(); }
    Timer* hideTimer() const { return hideTimer_.get(); }
    // Loading, buffering or playing: the movie is still on.
    bool moviePlaying() const;
    // At its end, or stopped after an error.
    bool movieEnded() const;
    // The movie of the last play() is seen or heard: a frame was shown, or
    // its sound has moved on. Asked of the player itself too, since its news
    // waits while the windows' thread is busy (the first movie of a run sets
    // up the media back-end there).
    bool movieStarted() const;

signals:
    void closed();
    // The movie of the last play() began; or it cannot play (no recording,
    // a file the player refuses, a player error).
    void movieBegan();
    void movieFailed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    bool atStart() const;
    void began();
    void failed();
    void showNotice(const QString& text);
    void showSoundOnly();
    QString noRecordingText() const;

    MantrasContext context_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QVideoWidget* video_ = nullptr;
    QLabel* notice_ = nullptr;
    const StringTables* strings_ = nullptr;
    std::unique_ptr<Timer> watchTimer_;
    std::unique_ptr<Timer> hideTimer_;
    qint64 lastPosition_ = -1;
    int stuckTicks_ = 0;
    bool gaveUp_ = false;
    bool started_ = false;
    bool failed_ = false;
    bool nameShown_ = false;  // the notice shows the name of a recording without pictures
};

}  // namespace kirevan
