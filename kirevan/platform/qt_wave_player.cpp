// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_wave_player.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace kirevan {
namespace {

// Until the length of a sound is known, it is given this long to end.
constexpr int kUnknownLengthMs = 4000;
// Slack after the known length before the next repeat goes ahead anyway.
constexpr int kEndSlackMs = 1500;

}  // namespace

QtWavePlayer::QtWavePlayer(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this, &QtWavePlayer::soundEnded);
}

void QtWavePlayer::ensurePlayer() {
    if (player_) return;
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) soundEnded();
    });
    connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        if (waiting_ && ms > 0) watchdog_.start(static_cast<int>(ms) + kEndSlackMs);
    });
}

void QtWavePlayer::play(const QString& fileName) { playRepeated(fileName, 1); }

void QtWavePlayer::playRepeated(const QString& fileName, int times) {
    stop();
    if (times <= 0) return;
    const QString path = QDir(folder_).absoluteFilePath(fileName);
    if (!QFileInfo::exists(path)) {
        QApplication::beep();
        return;
    }
    ensurePlayer();
    player_->setSource(QUrl::fromLocalFile(path));
    remaining_ = times - 1;
    playOnce();
}

void QtWavePlayer::playOnce() {
    player_->setPosition(0);
    player_->play();
    waiting_ = true;
    emit started();
    const qint64 length = player_->duration();
    watchdog_.start(length > 0 ? static_cast<int>(length) + kEndSlackMs : kUnknownLengthMs);
}

void QtWavePlayer::soundEnded() {
    if (!waiting_) return;  // not ours: stopped, or already handled
    waiting_ = false;
    watchdog_.stop();
    if (remaining_ > 0) {
        --remaining_;
        playOnce();
        return;
    }
    emit finished();
}

void QtWavePlayer::stop() {
    remaining_ = 0;
    waiting_ = false;
    watchdog_.stop();
    if (player_) player_->stop();
}

}  // namespace kirevan
