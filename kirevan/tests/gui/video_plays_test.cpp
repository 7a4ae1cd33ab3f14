// SPDX-License-Identifier: GPL-3.0-or-later
// Whether our movies can be played here, asked of the real media back-end.

#include "platform/video_plays.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace kirevan;

TEST(VideoPlays, NeedsAMovieWithItsVideo) {
    // The test machine has GStreamer's base and good plugins (VP8 in WebM).
    EXPECT_TRUE(canPlayMovieFile(QStringLiteral(KIREVAN_TEST_DATA "/movies/short.webm")));
    EXPECT_TRUE(videoPlays(kVideoCheckMs)) << "the shipped movies beside the program";
    EXPECT_TRUE(videoPlays()) << "remembered";

    // Sound alone is not a movie player; nor is a file that is not there.
    EXPECT_FALSE(canPlayMovieFile(QStringLiteral(KIREVAN_BIN_DIR "/kireintro.wav")));
    QTemporaryDir dir;
    EXPECT_FALSE(canPlayMovieFile(dir.filePath(QStringLiteral("missing.webm"))));
    QFile junk(dir.filePath(QStringLiteral("junk.webm")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(canPlayMovieFile(junk.fileName()));
}
