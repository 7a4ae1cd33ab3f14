// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video_plays.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace kirevan {
namespace {

// Loads the movie without playing it; true, false, or nothing when the
// back-end did not decide in time.
std::optional<bool> probe(const QString& movieFile) {
    if (!QCoreApplication::instance() || !QFile::exists(movieFile)) return false;
    QMediaPlayer player;
    QEventLoop loop;
    std::optional<bool> answer;
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) {
            // A back-end without the video decoder still plays the sound.
            answer = player.hasVideo();
            loop.quit();
        } else if (status == QMediaPlayer::InvalidMedia) {
            answer = false;
            loop.quit();
        }
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, [&] {
        answer = false;
        loop.quit();
    });
    QTimer::singleShot(kVideoCheckMs, &loop, &QEventLoop::quit);
    player.setSource(QUrl::fromLocalFile(movieFile));
    if (!answer) loop.exec();
    return answer;
}

}  // namespace

bool canPlayMovieFile(const QString& movieFile) { return probe(movieFile).value_or(false); }

bool videoPlays() {
    static std::optional<bool> known;
    if (known) return *known;
    const QDir movies(QCoreApplication::applicationDirPath() + QStringLiteral("/Gfx/Movies"));
    for (const char* name :
         {"kirevan_sunrise.webm", "kirevan_sunset.webm", "mahamritunja.webm", "kirevan_tutorial.webm"}) {
        const QString file = movies.filePath(QLatin1String(name));
        if (!QFile::exists(file)) continue;
        const std::optional<bool> answer = probe(file);
        if (answer) known = answer;
        return answer.value_or(false);
    }
    return false;
}

}  // namespace kirevan
