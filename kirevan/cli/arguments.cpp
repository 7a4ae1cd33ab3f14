// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"

#include "cli/nearest_word.h"
#include "cli/run_command.h"

namespace kirevan::cli {
namespace {

// Sorts a command's words into options and positionals, checked against the options the command
// declares. The constructor makes one pass and throws through refuse at the first fault, so an
// Arguments that exists has passed these checks; has, value and hasAny then search the stored
// pairs. A word such as -5 or -.5 counts as a number here, which lets southern latitudes and
// western longitudes stand as plain arguments.
bool looksNegativeNumber(const QString& text) {
    return text.size() > 1 && text[0] == QLatin1Char('-') && (text[1].isDigit() || text[1] == QLatin1Char('.'));
}

QString unknownOption(const Command& command, const QString& name) {
    QStringList names;
    for (const Option* o : allOptions(command)) names << QLatin1String(o->name);
    names << QStringLiteral("--help");
    return QStringLiteral("%1 does not take '%2'").arg(QLatin1String(command.name), name) +
           didYouMean(nearestWord(name, names));
}

}  // namespace

Arguments::Arguments(const Command& command, const QStringList& args) : command_(&command) {
    // A command with wordsAsGiven has no options read at all: even "--" is kept as a positional,
    // and firstAfterEnd_ stays -1.
    bool optionsEnded = command.wordsAsGiven;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-") ||
            looksNegativeNumber(arg)) {
            positionals_ << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            // For the words a -- -b this stores 1, the index that -b is about to get.
            firstAfterEnd_ = int(positionals_.size());
            continue;
        }
        // Only a double-dash word is split, and at its first equals sign, so --name=a=b has the
        // value a=b.
        const qsizetype equals = arg.startsWith(QLatin1String("--")) ? arg.indexOf(QLatin1Char('=')) : -1;
        const QString name = equals < 0 ? arg : arg.left(equals);
        const Option* option = findOption(command, name);
        if (!option) refuse(unknownOption(command, name));
        if (has(option->name)) refuse(QStringLiteral("%1 is given twice").arg(name));
        QString value;
        if (option->value) {
            if (equals >= 0) {
                value = arg.mid(equals + 1);
            } else {
                if (i + 1 >= args.size()) refuse(QStringLiteral("%1 needs a value").arg(name));
                // The next word is taken whatever it looks like, so a value may begin with a dash.
                value = args[++i];
            }
        } else if (equals >= 0) {
            refuse(QStringLiteral("%1 takes no value").arg(name));
        }
        options_.append({name, value});
    }
    if (positionals_.size() > command.positionals) {
        const QString extra = positionals_[command.positionals];
        if (command.positionals == 0)
            refuse(QStringLiteral("%1 takes no arguments, not '%2'").arg(QLatin1String(command.name), extra));
        refuse(QStringLiteral("unexpected argument '%1'").arg(extra));
    }
}

bool Arguments::has(const char* name) const {
    for (const auto& o : options_)
        if (o.first == QLatin1String(name)) return true;
    return false;
}

std::optional<QString> Arguments::value(const char* name) const {
    for (const auto& o : options_)
        if (o.first == QLatin1String(name)) return o.second;
    return std::nullopt;
}

bool Arguments::hasAny(const std::vector<Option>& options) const {
    for (const Option& o : options)
        if (has(o.name)) return true;
    return false;
}

}  // namespace kirevan::cli
