// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One declaration per kirevan-cli command: its name, its options with their
// help, and its handler. Parsing, help, completion and dispatch all read
// these declarations, so a new command or option is one row.

#include <QString>
#include <vector>

namespace kirevan::cli {

class Arguments;

// What a shell may complete a value with.
enum class ValueKind {
    Text,         // anything: nothing to offer
    Choice,       // one of Option::choices
    Site,         // a name of the site list or of the custom list
    ZoneName,     // a zone of the system's database
    File,         // a file name
    CommandName,  // a command of kirevan-cli
};

struct Option {
    const char* name;   // "--month"
    const char* value;  // its value in the help ("YYYY-MM"); nullptr: a switch
    const char* help;   // what it does; "\n" starts another line
    ValueKind kind = ValueKind::Text;
    const char* choices = "";  // ValueKind::Choice: the values, blank-separated
};

// Options several commands take alike, under a heading of their own in the
// help.
struct OptionGroup {
    const char* heading;
    std::vector<Option> options;
};

struct Command {
    const char* name;
    const char* summary;      // its line in the list of commands
    const char* usage;        // "Usage: kirevan-cli ..." lines
    const char* description;  // what it does, after the usage
    std::vector<Option> options;
    std::vector<const OptionGroup*> groups;
    int positionals = 0;  // the most arguments that are not options
    ValueKind positionalKind = ValueKind::Text;
    int (*run)(const Arguments&) = nullptr;
    bool hidden = false;                 // left out of the help, completion and suggestions
    bool wordsAsGiven = false;           // every word is an argument, none an option
    const char* positionalChoices = "";  // ValueKind::Choice: the values, blank-separated
};

// The command's own options, then those of its groups, in help order.
std::vector<const Option*> allOptions(const Command& command);
const Option* findOption(const Command& command, const QString& name);

}  // namespace kirevan::cli
