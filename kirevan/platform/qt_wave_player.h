// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

#include "platform/wave_player.h"

namespace kirevan {

class SoundQueue;

// Plays wave files through Qt Multimedia; a missing file sounds the
// system's alert instead. The sounds play in the media thread
// (platform/media_thread.h), each with a player of its own: calls return at
// once, and a sound server that hangs silences the sounds but never holds
// the program. Repeats are queued; a sound whose end is never reported (a
// machine without a sound device) gives way after its length; a sound the
// media thread reaches late (it was stuck in the sound server) is dropped
// when it is the beeper's, whose minute has passed; any other plays late.
class QtWavePlayer : public QObject, public WavePlayer {
    Q_OBJECT
public:
    explicit QtWavePlayer(QString folder, QObject* parent = nullptr);
    ~QtWavePlayer() override;
    void play(const QString& fileName) override;
    void playRepeated(const QString& fileName, int times) override;
    void stop() override;

    // Repeats (the beeper's) asked for longer ago than this are not played.
    static constexpr int kStaleMs = 1500;

signals:
    // One play of a sound has begun.
    void started();
    // The last play of a sound (or of its repeats) has ended, or was dropped.
    void finished();

private:
    QString folder_;
    // The sound asked last; earlier ones report nothing. The media thread
    // reads latest_ to drop what was cancelled before it began.
    std::shared_ptr<std::atomic<quint64>> latest_;
    quint64 generation_ = 0;
    QPointer<SoundQueue> queue_;
    QHash<QString, QString> repeatedFiles_;  // "file*times": the file that holds them, or "" (not to be had)
};

}  // namespace kirevan
