// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

class SettingsStore;

// The four recordings of the mantras window; the first two are also the
// sounds of the ceremony in normal mode.
enum class Mantra { Sunrise, Sunset, Mahamrtyunja, Tutorial };
inline constexpr Mantra kMantras[] = {Mantra::Sunrise, Mantra::Sunset, Mantra::Mahamrtyunja, Mantra::Tutorial};

// Where one recording comes from: the user's own file, chosen in the mantras
// window and kept in the settings, or the file shipped in the program
// folder. The shipped movies and mantra sounds are stand-ins without a
// recitation (data/placeholders.sha256 names them); a shipped file replaced
// by a real recording under the same name counts as real.
struct MantraMedium {
    QString file;              // absolute path
    bool userChosen = false;   // the user's own file
    bool placeholder = false;  // a shipped stand-in, not a recording of the mantra
    bool exists = false;
    // Something worth playing as the mantra itself.
    bool isRecording() const { return exists && !placeholder; }
};

// The file the user chose for `m`, as stored (empty: none).
QString chosenMantraFile(const SettingsStore& store, Mantra m);
// The movie of `m` for the mantras window: `chosen` when that file is
// there, else the shipped one.
MantraMedium mantraMovie(const QString& chosen, const QString& programFolder, Mantra m);
// The same with the choice read from `settingsFile` (empty: no choice).
MantraMedium mantraMovieFor(const QString& settingsFile, const QString& programFolder, Mantra m);
// The sound of the sunrise or sunset ceremony: the user's own recording of
// that mantra (a movie plays its sound), else the shipped sound.
MantraMedium ceremonySound(const SettingsStore& store, const QString& programFolder, bool sunrise);

// Stores the user's file for `m`; an empty name goes back to the shipped one.
// Throws SettingsWriteError when the settings file cannot be written.
void chooseMantraFile(SettingsStore& store, Mantra m, const QString& file);

// Whether `relative` (in the program folder) is one of the shipped stand-ins.
// A file's digest is kept while its size and time of change stay.
bool isShippedPlaceholder(const QString& programFolder, const QString& relative);
// Hashes every shipped stand-in now (the program does it at start, off the
// windows' thread), so that later questions need no hashing.
void learnShippedPlaceholders(const QString& programFolder);

// The file patterns offered when choosing a recording: what the usual
// GStreamer plugins play.
QString mediaFileFilter();

}  // namespace kirevan
