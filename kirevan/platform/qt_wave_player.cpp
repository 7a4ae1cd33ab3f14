#include "qt_wave_player.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace kirevan {

QtWavePlayer::QtWavePlayer(QString folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)) {}

void QtWavePlayer::ensurePlayer() {
    if (player_) return;
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
}

void QtWavePlayer::play(const QString& fileName) {
    const QString path = QDir(folder_).absoluteFilePath(fileName);
    if (!QFileInfo::exists(path)) {
        stop();
        QApplication::beep();
        return;
    }
    ensurePlayer();
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
}

void QtWavePlayer::stop() {
    if (player_) player_->stop();
}

}  // namespace kirevan
