// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// The program's one wave player: starting a sound stops the one playing.
// File names are relative to the program's folder.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void play(const QString& fileName) = 0;
    // Plays the file `times` times one after another and returns at once;
    // a sound started meanwhile (or stop) cancels the rest.
    virtual void playRepeated(const QString& fileName, int times) = 0;
    virtual void stop() = 0;
};

}  // namespace kirevan
