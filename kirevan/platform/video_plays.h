// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// Whether the movie player of the mantras window can play our movies on
// this machine: the media back-end loads one of them (Gfx/Movies in the
// program's folder) and finds its video, not only its sound. Without it,
// training mode announces the ceremony as normal mode does and the movie
// commands offer a page on installing video playback. The first ask loads
// a movie (a fraction of a second, at most kVideoCheckMs while the program
// keeps running); a definite answer is remembered.
bool videoPlays();

// The same test on one movie file, not remembered.
bool canPlayMovieFile(const QString& movieFile);

inline constexpr int kVideoCheckMs = 10000;

}  // namespace kirevan
