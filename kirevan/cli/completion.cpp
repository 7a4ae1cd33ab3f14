// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli __complete WORD... CURRENT: the words a shell may put in place
// of CURRENT after the words before it, one a line, from the commands'
// declarations. Exit status 3 asks the shell for file names instead. The
// completion scripts of bash, zsh and fish call it on every TAB.

#include <QSet>

#include "cli/arguments.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/site_name_cache.h"
#include "cli/zone_names.h"

namespace kirevan::cli {
namespace {

constexpr int kCompleteFiles = 3;

QStringList valuesOf(ValueKind kind, const char* choices) {
    switch (kind) {
        case ValueKind::Choice: return QString::fromUtf8(choices).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        case ValueKind::Site: return siteNames();
        case ValueKind::ZoneName: return systemZoneNames();
        case ValueKind::CommandName: return visibleCommandNames();
        case ValueKind::Text:
        case ValueKind::File: break;
    }
    return {};
}

// The candidates for `current` after `words` (the words after the
// program's name); nullopt: file names.
std::optional<QStringList> candidates(const QStringList& words, const QString& current) {
    if (words.isEmpty())
        return visibleCommandNames() + QStringList{QStringLiteral("--help"), QStringLiteral("--version")};
    const Command* command = findCommand(words.first());
    if (!command || command->hidden) return QStringList();
    bool optionsEnded = false;
    int positionals = 0;
    QSet<QString> given;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& w = words[i];
        if (optionsEnded || !w.startsWith(QLatin1Char('-')) || w == QLatin1String("-")) {
            ++positionals;
            continue;
        }
        if (w == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const Option* o = findOption(*command, w.section(QLatin1Char('='), 0, 0));
        if (!o) continue;
        given.insert(QLatin1String(o->name));
        if (o->value && !w.contains(QLatin1Char('=')) && i + 1 == words.size()) {
            // `current` is this option's value.
            if (o->kind == ValueKind::File) return std::nullopt;
            return valuesOf(o->kind, o->choices);
        }
        if (o->value && !w.contains(QLatin1Char('='))) ++i;  // its value
    }
    QStringList out;
    if (!optionsEnded && (current.startsWith(QLatin1Char('-')) || positionals >= command->positionals)) {
        for (const Option* o : allOptions(*command))
            if (!given.contains(QLatin1String(o->name))) out << QLatin1String(o->name);
        out << QStringLiteral("--help");
    }
    if (positionals < command->positionals && !current.startsWith(QLatin1Char('-')))
        out += valuesOf(command->positionalKind, command->positionalChoices);
    return out;
}

int run(const Arguments& args) {
    QStringList words = args.positionals();
    const QString current = words.isEmpty() ? QString() : words.takeLast();
    const std::optional<QStringList> found = candidates(words, current);
    if (!found) return kCompleteFiles;
    // Names of places are matched in any letter case, as --site takes them.
    QString lines;
    for (const QString& c : *found)
        if (c.startsWith(current, Qt::CaseInsensitive)) lines += c + QLatin1Char('\n');
    printBytes(lines.toUtf8());
    return 0;
}

}  // namespace

const Command& completeCommand() {
    static const Command command{
        "__complete", "", "", "", {}, {}, 1 << 20, ValueKind::Text, run, true, true,
    };
    return command;
}

}  // namespace kirevan::cli
