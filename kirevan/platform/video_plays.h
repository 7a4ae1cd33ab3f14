// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

inline constexpr int kVideoCheckMs = 10000;
inline constexpr int kVideoWaitMs = 500;

// Whether the movie player of the mantras window can play our movies on
// this machine: the media back-end loads one of them (Gfx/Movies in the
// program's folder) and finds its video, not only its sound. Without it,
// training mode announces the ceremony as normal mode does and the movie
// commands offer a page on installing video playback. The check runs in
// the media thread (platform/media_thread.h); a definite answer is
// remembered.
//
// Starts the check and returns at once; the program does this at start.
void startVideoCheck();
// The answer, waiting at most `waitMs` for a check under way: a media
// back-end that hangs (its sound server stopped) counts as "no" meanwhile.
// The windows wait no longer than kVideoWaitMs; tests may wait longer.
bool videoPlays(int waitMs);
inline bool videoPlays() { return videoPlays(kVideoWaitMs); }

// The same test on one movie file, not remembered; waits for the answer
// (at most kVideoCheckMs), so it is for tests and tools, not the windows.
bool canPlayMovieFile(const QString& movieFile);

}  // namespace kirevan
