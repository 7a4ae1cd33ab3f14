// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every kirevan-cli command shares: argument parsing, output, and the
// settings the tray program would load.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/settings/settings_model.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {

// A bad command line: the usage text, then the named error, exit code 2.
constexpr int kUsageError = 2;
int usage();
// Prints the usage text, then "kirevan-cli: <message>"; returns kUsageError.
int usageError(const QString& message);

// A failure that ends the command, reported by runCommand as
// "kirevan-cli: <message>" with the exit code.
struct Failure {
    QString message;
    int exitCode = 1;
};

// Runs a command: a Failure it throws is reported, and output that could not
// be written (a full disk, a closed pipe) turns a success into exit code 1.
int runCommand(const std::function<int()>& command);

// A finite number written with a point, whatever the locale.
std::optional<double> number(const QString& text);

// Coordinates as every command takes them. A value that is not a number or
// out of range is reported by name through usageError and gives nothing.
std::optional<double> latitude(const QString& text);   // degrees, -90 to 90
std::optional<double> longitude(const QString& text);  // degrees, -180 to 180
std::optional<double> zone(const QString& text);       // hours, -14 to 14

// One line of standard output, UTF-8.
void print(const QString& line);
// One "key=value" line; line breaks in the value (a hand-edited place name)
// become spaces, so every field stays on its own line.
void printField(const QString& key, const QString& value);

// The settings the tray program would load, read without writing anything.
// A settings file that exists but cannot be read throws a Failure naming the
// file and the reason (exit code 1): its defaults would be another place.
SettingsModel storedSettings();

// The message tables in the stored language; a missing or broken language
// file is reported on standard error and leaves them English.
StringTables storedStrings(const SettingsModel& model);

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
