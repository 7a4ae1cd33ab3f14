// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video_plays.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QMutex>
#include <QTimer>
#include <QUrl>
#include <QWaitCondition>
#include <memory>
#include <optional>

#include "platform/media_thread.h"

namespace kirevan {
namespace {

// One check of a movie file, answered in the media thread.
struct Check {
    QMutex mutex;
    QWaitCondition answered;
    bool done = false;
    std::optional<bool> answer;  // none: the back-end did not decide in time

    void give(std::optional<bool> a) {
        const QMutexLocker lock(&mutex);
        if (done) return;
        answer = a;
        done = true;
        answered.wakeAll();
    }
    // The answer, waiting at most `ms`; none while it is still open.
    std::optional<std::optional<bool>> wait(int ms) {
        const QMutexLocker lock(&mutex);
        if (!done) answered.wait(&mutex, QDeadlineTimer(ms));
        if (!done) return std::nullopt;
        return answer;
    }
};

// Loads the movie without playing it, in the media thread.
std::shared_ptr<Check> startCheck(const QString& movieFile) {
    auto check = std::make_shared<Check>();
    if (!QCoreApplication::instance() || !QFile::exists(movieFile)) {
        check->give(false);
        return check;
    }
    MediaThread::post([check, movieFile] {
        auto* player = new QMediaPlayer(MediaThread::context());
        const auto give = [check, player](std::optional<bool> answer) {
            check->give(answer);
            player->disconnect();
            player->deleteLater();
        };
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                         [player, give](QMediaPlayer::MediaStatus s) {
                             // A back-end without the video decoder still plays the sound.
                             if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia)
                                 give(player->hasVideo());
                             else if (s == QMediaPlayer::InvalidMedia) give(false);
                         });
        QObject::connect(player, &QMediaPlayer::errorOccurred, player, [give] { give(false); });
        QTimer::singleShot(kVideoCheckMs, player, [give] { give(std::nullopt); });
        player->setSource(QUrl::fromLocalFile(movieFile));
    });
    return check;
}

struct Remembered {
    std::optional<bool> known;
    std::shared_ptr<Check> pending;
};

Remembered& remembered() {
    static Remembered r;
    return r;
}

}  // namespace

bool canPlayMovieFile(const QString& movieFile) {
    const auto answer = startCheck(movieFile)->wait(kVideoCheckMs + 1000);
    return answer && answer->value_or(false);
}

void startVideoCheck() {
    Remembered& r = remembered();
    if (r.known || r.pending) return;
    const QDir movies(QCoreApplication::applicationDirPath() + QStringLiteral("/Gfx/Movies"));
    for (const char* name :
         {"kirevan_sunrise.webm", "kirevan_sunset.webm", "mahamritunja.webm", "kirevan_tutorial.webm"}) {
        const QString file = movies.filePath(QLatin1String(name));
        if (!QFile::exists(file)) continue;
        r.pending = startCheck(file);
        return;
    }
    r.known = false;
}

bool videoPlays(int waitMs) {
    Remembered& r = remembered();
    if (r.known) return *r.known;
    startVideoCheck();
    if (!r.pending) return r.known.value_or(false);
    const auto answer = r.pending->wait(waitMs);
    if (!answer) return false;  // still open: asked again next time
    r.pending.reset();
    if (*answer) r.known = *answer;  // undecided: a new check next time
    return answer->value_or(false);
}

}  // namespace kirevan
