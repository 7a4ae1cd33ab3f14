// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include "platform/wave_player.h"

class QMediaPlayer;
class QAudioOutput;

namespace kirevan {

// Plays wave files through Qt Multimedia; a missing file sounds the
// system's alert instead. The media pipeline is set up at the first sound,
// so start-up does not wait for it. Repeats are queued, so the program
// keeps running while they play; a sound whose end is never reported (a
// machine without a sound device) gives way after its length.
class QtWavePlayer : public QObject, public WavePlayer {
    Q_OBJECT
public:
    explicit QtWavePlayer(QString folder, QObject* parent = nullptr);
    void play(const QString& fileName) override;
    void playRepeated(const QString& fileName, int times) override;
    void stop() override;

signals:
    // One play of a sound has begun.
    void started();
    // The last play of a sound (or of its repeats) has ended.
    void finished();

private:
    void ensurePlayer();
    void playOnce();
    void soundEnded();
    QString folder_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    int remaining_ = 0;     // plays still to come after the current one
    bool waiting_ = false;  // for the end of the current play
    QTimer watchdog_;
};

}  // namespace kirevan
