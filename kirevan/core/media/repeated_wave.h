// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

namespace kirevan {

// A PCM wave file that holds the sound of `wave` `times` over, with
// `gapMs` of silence between: the beeper's beeps as one sound, so a busy
// machine sets up one playback for them, not one per beep (a short sound's
// playback set up late is cut or lost). Nothing for a file that is not an
// uncompressed RIFF wave.
std::optional<QByteArray> repeatedWave(const QByteArray& wave, int times, int gapMs);

}  // namespace kirevan
