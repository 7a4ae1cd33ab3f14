// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QPushButton;
class QVideoWidget;

namespace kirevan {

class Timer;
class TimerFactory;

// What the mantras window is given by the main form, which outlives it.
struct MantrasContext {
    TimerFactory& timers;
    // The movies are Gfx/Movies/*.webm in this folder.
    QString programFolder;
    // The main form's flag: the clock opened the window for a ceremony, so it
    // closes itself about 3 s after the mantra. Cleared when that happens and
    // whenever the window closes.
    bool& MantraStartedByClock;
};

// "Kirevan for Linux - Learn The Mantras": plays the sunrise, sunset and
// Mahamrtyunja mantras and the ceremony tutorial over a resting picture.
// Deletes itself when closed (keep a QPointer); closed() tells the main form
// to clear MantrasOpen.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    enum class Movie { SunriseMantra, SunsetMantra, Mahamrtyunja, Tutorial };

    static constexpr int kTimer1Ms = 1000;
    static constexpr int kTimer2Ms = 3000;
    // Seconds a movie may sit loading or playing without moving before it
    // counts as ended, so a stuck player cannot keep a clock-opened window.
    static constexpr int kStuckTicks = 30;

    explicit TForm3(const MantrasContext& context, QWidget* parent = nullptr);
    ~TForm3() override;

    // Sets every text of the window; language files replace them by objectName.
    void setTexts();

    // The movie buttons (the clock calls the first two, "Learn Kirevan" the
    // tutorial) and the close button.
    void JvTransparentButton1Click() { play(Movie::SunriseMantra); }
    void JvTransparentButton2Click() { play(Movie::SunsetMantra); }
    void JvTransparentButton4Click() { play(Movie::Mahamrtyunja); }
    void JvTransparentButton5Click() { play(Movie::Tutorial); }
    void JvTransparentButton3Click();
    void play(Movie movie);

    // Every second: a movie that has ended (or none at all) hides the player
    // after Timer2's 3 s; one that is loading, playing or paused keeps it.
    void Timer1Timer();
    // Hides the player; closes a window the clock opened.
    void Timer2Timer();

    // The movie file of `movie`, in the program folder.
    QString movieFile(Movie movie) const;

    QVideoWidget* ShockwaveFlash1() const { return video_; }
    QMediaPlayer* player() const { return player_; }
    Timer* timer1() const { return Timer1.get(); }
    Timer* timer2() const { return Timer2.get(); }
    // Loading, buffering or playing: the movie is still on.
    bool moviePlaying() const;
    // At its end, or stopped after an error.
    bool movieEnded() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildWindow();
    bool atStart() const;

    MantrasContext context_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QVideoWidget* video_ = nullptr;
    std::unique_ptr<Timer> Timer1;
    std::unique_ptr<Timer> Timer2;
    qint64 lastPosition_ = -1;
    int stuckTicks_ = 0;
    bool gaveUp_ = false;
};

}  // namespace kirevan
