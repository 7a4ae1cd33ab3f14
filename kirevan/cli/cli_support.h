// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every kirevan-cli command shares: argument parsing, output, and the
// settings the tray program would load.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/settings/settings_model.h"

namespace kirevan::cli {

// A bad command line: the message, then exit code 2.
constexpr int kUsageError = 2;
int usage();

// A finite number written with a point, whatever the locale.
std::optional<double> number(const QString& text);

// One line of standard output, UTF-8.
void print(const QString& line);

// The settings the tray program would load, read without writing anything.
SettingsModel storedSettings();

// The program's folder: data files and the almanac library lie there.
QString programFolder();

// While it lives, what the almanac library writes to standard output (its
// progress dots and warnings) goes to standard error, so the command's own
// output stays clean for pipes.
class LibraryOutputToStderr {
public:
    LibraryOutputToStderr();
    ~LibraryOutputToStderr();
    LibraryOutputToStderr(const LibraryOutputToStderr&) = delete;
    LibraryOutputToStderr& operator=(const LibraryOutputToStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace kirevan::cli
