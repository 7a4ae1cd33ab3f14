// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_wave_player.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "core/files/private_folder.h"
#include "core/files/whole_file.h"
#include "core/media/repeated_wave.h"
#include "platform/media_thread.h"

namespace kirevan {
namespace {

// Until the length of a sound is known, it is given this long to end.
constexpr int kUnknownLengthMs = 4000;
// Slack after the known length before the next repeat goes ahead anyway.
constexpr int kEndSlackMs = 1500;

// Repeats gap this much, as a listener tells two beeps apart.
constexpr int kRepeatGapMs = 150;

// The file's sound `times` over as one file in the user's private temporary
// folder, or nothing (the repeats are then played one by one).
QString repeatedFile(const QString& path, int times) {
    const FileRead wave = readWholeFile(path, 8 * 1024 * 1024);
    if (!wave.ok()) return {};
    const std::optional<QByteArray> repeated = repeatedWave(wave.data, times, kRepeatGapMs);
    const PrivateFolder folder = ensurePrivateFolder(userTempFolderPath());
    if (!repeated || !folder.ok()) return {};
    const QString out =
        QDir(folder.path).filePath(QStringLiteral("%1-%2times.wav").arg(QFileInfo(path).completeBaseName()).arg(times));
    return writeWholeFile(out, *repeated).ok() ? out : QString();
}

}  // namespace

// Lives in the media thread and plays one sound (with its repeats) at a time.
// Every play has a player of its own: Qt 6.4's GStreamer player, asked to
// play a source again after its end, often plays nothing or a blip.
class SoundQueue : public QObject {
    Q_OBJECT
public:
    explicit SoundQueue(std::shared_ptr<std::atomic<quint64>> latest) : latest_(std::move(latest)) {
        watchdog_->setSingleShot(true);
        connect(watchdog_, &QTimer::timeout, this, [this] { ended(player_); });
    }

    void start(const QString& path, int times, quint64 generation, QDeadlineTimer stale) {
        if (generation != *latest_) return;  // another sound was asked since
        drop();
        generation_ = generation;
        if (stale.hasExpired()) {
            emit finished(generation_);
            return;
        }
        path_ = path;
        remaining_ = times - 1;
        playOnce();
    }

    void stopAll() { drop(); }

signals:
    void started(quint64 generation);
    void finished(quint64 generation);

private:
    void playOnce() {
        auto* player = new QMediaPlayer(this);
        player->setAudioOutput(new QAudioOutput(player));
        player_ = player;
        connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, player](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) ended(player);
        });
        connect(player, &QMediaPlayer::errorOccurred, this, [this, player] { ended(player); });
        connect(player, &QMediaPlayer::durationChanged, this, [this, player](qint64 ms) {
            if (player == player_ && ms > 0) watchdog_->start(static_cast<int>(ms) + kEndSlackMs);
        });
        watchdog_->start(kUnknownLengthMs);
        player->setSource(QUrl::fromLocalFile(path_));
        player->play();
        emit started(generation_);
    }

    void ended(QMediaPlayer* player) {
        if (!player_ || player != player_) return;  // an earlier play's late news
        drop();
        if (generation_ != *latest_) return;  // stopped, or another sound asked
        if (remaining_ > 0) {
            --remaining_;
            playOnce();
            return;
        }
        emit finished(generation_);
    }

    void drop() {
        watchdog_->stop();
        if (!player_) return;
        player_->disconnect(this);
        player_->stop();
        player_->deleteLater();
        player_ = nullptr;
    }

    std::shared_ptr<std::atomic<quint64>> latest_;
    QMediaPlayer* player_ = nullptr;
    QTimer* watchdog_ = new QTimer(this);  // a child, so it moves to the media thread too
    QString path_;
    int remaining_ = 0;
    quint64 generation_ = 0;
};

QtWavePlayer::QtWavePlayer(QString folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), latest_(std::make_shared<std::atomic<quint64>>(0)) {}

QtWavePlayer::~QtWavePlayer() {
    stop();
    if (queue_) queue_->deleteLater();
}

void QtWavePlayer::play(const QString& fileName) { playRepeated(fileName, 1); }

void QtWavePlayer::playRepeated(const QString& fileName, int times) {
    stop();
    if (times <= 0) return;
    QString path = QDir(folder_).absoluteFilePath(fileName);
    if (!QFileInfo::exists(path)) {
        QApplication::beep();
        return;
    }
    // Beeps that come late no longer count the minutes; any other sound
    // (the ceremony's own) is better heard late than not at all.
    const QDeadlineTimer stale = times > 1 ? QDeadlineTimer(kStaleMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    if (times > 1) {
        // Made once: the beeper asks for the same few at every ceremony.
        const QString key = path + QLatin1Char('*') + QString::number(times);
        auto made = repeatedFiles_.find(key);
        // Made again when something cleared the temporary folder meanwhile.
        if (made == repeatedFiles_.end() || (!made->isEmpty() && !QFileInfo::exists(*made)))
            made = repeatedFiles_.insert(key, repeatedFile(path, times));
        if (!made->isEmpty()) {
            path = *made;
            times = 1;
        }
    }
    if (!queue_) {
        auto* queue = new SoundQueue(latest_);
        QObject* media = MediaThread::context();
        queue->moveToThread(media->thread());
        // Ends with the media thread, also when this player outlives it.
        queue->setParent(media);
        connect(queue, &SoundQueue::started, this, [this](quint64 g) {
            if (g == generation_) emit started();
        });
        connect(queue, &SoundQueue::finished, this, [this](quint64 g) {
            if (g == generation_) emit finished();
        });
        queue_ = queue;
    }
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        queue_,
        [queue = queue_.data(), path, times, generation, stale] { queue->start(path, times, generation, stale); },
        Qt::QueuedConnection);
}

void QtWavePlayer::stop() {
    // Whatever was asked before no longer plays nor reports.
    generation_ = ++*latest_;
    if (queue_)
        QMetaObject::invokeMethod(
            queue_, [queue = queue_.data()] { queue->stopAll(); }, Qt::QueuedConnection);
}

}  // namespace kirevan

#include "qt_wave_player.moc"
