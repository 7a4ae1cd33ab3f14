// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every kirevan-cli command shares: argument parsing, errors, output in
// the three formats, and the settings the tray program would load.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

#include "core/settings/settings_model.h"
#include "core/text/string_tables.h"
#include "core/time/date_time.h"

namespace kirevan::cli {

// A bad command line: one line naming the fault, a hint where the help is,
// exit code 2.
constexpr int kUsageError = 2;

// The command being run ("sun"), named in the hint; empty before one is known.
void setCommandName(const QString& name);
const QString& commandName();

// Prints "kirevan-cli: <message>" and "Try 'kirevan-cli [COMMAND] --help'."
// on standard error; returns kUsageError.
int usageError(const QString& message);

// A failure that ends the command, reported by runCommand as
// "kirevan-cli: <message>" with the exit code (with the hint for kUsageError).
struct Failure {
    QString message;
    int exitCode = 1;
};
// Ends the command as a bad command line.
[[noreturn]] void refuse(const QString& message);

// Runs a command: a Failure it throws is reported, and output that could not
// be written (a full disk) turns a success into exit code 1. A reader that
// went away (a closed pipe) ends the program by SIGPIPE, quietly, as the
// GNU tools end.
int runCommand(const std::function<int()>& command);

// The options of a command line, parsed against the options a command takes.
// "--name value" and "--name=value" both work; "--" ends the options. A
// negative number is an argument, not an option. Throws a usage Failure for
// an unknown or repeated option or a missing value.
struct CommandOption {
    const char* name;
    bool takesValue;
};
class Arguments {
public:
    Arguments(const QStringList& args, std::initializer_list<std::initializer_list<CommandOption>> optionSets);

    bool has(const char* name) const;
    std::optional<QString> value(const char* name) const;
    const QStringList& positionals() const { return positionals_; }
    // Refuses more than `most` arguments that are not options.
    void allowPositionals(int most) const;

private:
    QList<std::pair<QString, QString>> options_;
    QStringList positionals_;
};

// --format text|tsv|json, or --json.
enum class Format { Text, Tsv, Json };
inline constexpr std::initializer_list<CommandOption> kFormatOptions = {{"--format", true}, {"--json", false}};
Format outputFormat(const Arguments& args);

// The first day of --month YYYY-MM or --year YYYY (one of them, within
// the years the calendar reaches); `wholeYear` tells which was given.
QDate calendarPeriod(const Arguments& args, bool& wholeYear);

// A finite number written with a point, whatever the locale.
std::optional<double> number(const QString& text);

// Coordinates as every command takes them. A value that is not a number or
// out of range is reported by name through usageError and gives nothing.
std::optional<double> latitude(const QString& text);   // degrees, -90 to 90
std::optional<double> longitude(const QString& text);  // degrees, -180 to 180
std::optional<double> zone(const QString& text);       // hours, -14 to 14

// One line of standard output, UTF-8.
void print(const QString& line);
// Raw bytes on standard output.
void printBytes(const QByteArray& bytes);
// One "key=value" line; line breaks in the value (a hand-edited place name)
// become spaces, so every field stays on its own line.
void printField(const QString& key, const QString& value);
// A JSON document, indented, ending in a line break.
void printJson(const QJsonObject& object);
void printJson(const QJsonArray& array);
// A field of a tab-separated line: tabs and line breaks become spaces.
QString tsvField(QString text);

// Times for scripts and people. A wall-clock time of a zone `zoneHours` east
// of UT: "+05:45" (the offset, to the minute), "2026-12-15T06:36:27+05:45"
// (ISO 8601 local), "2026-12-15T00:51:27Z" (the instant in UTC).
QString offsetText(double zoneHours);
QString isoLocal(DateTime wallClock, double zoneHours);
QString isoUtc(DateTime wallClock, double zoneHours);
// "2026-12-15 06:36:27"
QString plainDateTime(DateTime wallClock);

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
// progress dots and warnings) goes to standard error when that is a
// terminal, and nowhere otherwise, so the command's own output stays clean
// for pipes and logs stay free of dots.
class LibraryOutputToStderr {
public:
    LibraryOutputToStderr();
    ~LibraryOutputToStderr();
    LibraryOutputToStderr(const LibraryOutputToStderr&) = delete;
    LibraryOutputToStderr& operator=(const LibraryOutputToStderr&) = delete;

private:
    int saved_ = -1;
    bool shown_ = false;
};

}  // namespace kirevan::cli
