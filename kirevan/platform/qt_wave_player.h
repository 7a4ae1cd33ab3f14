#pragma once

#include <QObject>

#include "wave_player.h"

class QMediaPlayer;
class QAudioOutput;

namespace kirevan {

// Plays wave files through Qt Multimedia; a missing file sounds the
// system's alert instead. The media pipeline is set up at the first sound,
// so start-up does not wait for it.
class QtWavePlayer : public QObject, public WavePlayer {
    Q_OBJECT
public:
    explicit QtWavePlayer(QString folder, QObject* parent = nullptr);
    void play(const QString& fileName) override;
    void stop() override;

private:
    void ensurePlayer();
    QString folder_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
};

}  // namespace kirevan
