// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli's help, written from the declarations of its commands, the
// help command, and the version.

#include "cli/help.h"

#include <QCoreApplication>

#include "cli/arguments.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/nearest_word.h"
#include "cli/output.h"
#include "cli/run_command.h"

namespace kirevan::cli {
namespace {

// Builds every help text from the command declarations and prints it as UTF-8. The help command's
// run looks a name up and hands the result to printHelp, which takes nullptr for the program's own
// page and otherwise writes the command's page, option by option. This constant is the column
// where an option's description starts, on its first line and on further ones.
constexpr int kHelpColumn = 21;

// "  --site NAME        a place of ...", further lines under the first.
QString optionLines(const Option& o) {
    QString head = QStringLiteral("  ") + QLatin1String(o.name);
    if (o.value) head += QLatin1Char(' ') + QLatin1String(o.value);
    // split() gives at least one element even for an empty text, so lines.first() below is valid.
    const QStringList lines = QString::fromUtf8(o.help).split(QLatin1Char('\n'));
    QString text;
    // At least two blanks must separate the option from its description. A head of 19 characters
    // is padded to 21 and keeps two; one of 20 would keep only one, so its description moves to
    // the next line.
    if (head.size() >= kHelpColumn - 1) {
        text = head + QLatin1Char('\n') + QString(kHelpColumn, QLatin1Char(' ')) + lines.first();
    } else {
        text = head.leftJustified(kHelpColumn, QLatin1Char(' ')) + lines.first();
    }
    for (qsizetype i = 1; i < lines.size(); ++i)
        text += QLatin1Char('\n') + QString(kHelpColumn, QLatin1Char(' ')) + lines[i];
    return text + QLatin1Char('\n');
}

QString commandHelp(const Command& c) {
    // Nothing is put between the two texts, so each declaration has to end its usage and its
    // description with a line break.
    QString text = QString::fromUtf8(c.usage) + QString::fromUtf8(c.description);
    text += QStringLiteral("\nOptions:\n");
    for (const Option& o : c.options) text += optionLines(o);
    // No command declares --help, so it is added here. Its blanks are typed by hand to reach
    // column 21 and must follow a change of kHelpColumn.
    text += QStringLiteral("  -h, --help         this help\n");
    for (const OptionGroup* group : c.groups) {
        text += QLatin1Char('\n') + QString::fromUtf8(group->heading) + QLatin1Char('\n');
        for (const Option& o : group->options) text += optionLines(o);
    }
    return text + QStringLiteral("\nThe manual page kirevan-cli(1) describes every field.\n");
}

QString programHelp() {
    QString text = QStringLiteral(
        "Usage: kirevan-cli COMMAND [OPTIONS]\n"
        "Kirevan's ceremony times, places and lunar calendar on the console, from the\n"
        "same code and the same settings as the tray program.\n\n"
        "Commands:\n");
    // The width pads but does not cut: a name longer than 10 characters would push its summary out
    // of line.
    for (const Command* c : commands())
        if (!c->hidden) text += QString::asprintf("  %-10s %s\n", c->name, c->summary);
    text += QStringLiteral(
        "\n"
        "  -h, --help       this help; 'kirevan-cli COMMAND --help' for a command's\n"
        "  -V, --version    the version\n\n"
        "Examples:\n"
        "  kirevan-cli next\n"
        "  kirevan-cli sun --year 2027 --site Kathmandu --format tsv\n"
        "  kirevan-cli sun 2027-03-20 --lat 52.52 --lon 13.40 --zone Europe/Berlin --json\n\n"
        "Exit status: 0 done, 1 a file or the output could not be read or written,\n"
        "2 a bad command line. See kirevan-cli(1).\n");
    return text;
}

int run(const Arguments& args) {
    if (args.positionals().isEmpty()) {
        printHelp(nullptr);
        return 0;
    }
    const QString& name = args.positionals().first();
    const Command* command = findCommand(name);
    // A hidden command gets the same answer as a misspelt one, so "help __complete" is refused
    // too.
    if (!command || command->hidden) {
        setCommandName(QString());  // the program's help lists the commands
        // refuse() throws, so printHelp below never gets the nullptr of a failed lookup, which
        // would print the program's page as if all were well.
        refuse(QStringLiteral("unknown command '%1'").arg(name) + didYouMean(nearestWord(name, visibleCommandNames())));
    }
    printHelp(command);
    return 0;
}

}  // namespace

void printHelp(const Command* command) { printBytes((command ? commandHelp(*command) : programHelp()).toUtf8()); }

void printVersion() {
    // The version is the one set on the application object, so that must happen before this is
    // called.
    printBytes(QStringLiteral("kirevan-cli (Kirevan) %1\n"
                              "License GPL-3.0-or-later: GNU GPL version 3 or later.\n"
                              "This is free software: you are free to change and redistribute it.\n"
                              "There is NO WARRANTY, to the extent permitted by law.\n")
                   .arg(QCoreApplication::applicationVersion())
                   .toUtf8());
}

const Command& helpCommand() {
    // The limit of 1 and the CommandName kind also drive completion: after "help" a shell is
    // offered the visible command names.
    static const Command command{
        "help",
        "the help of kirevan-cli or of a command",
        "Usage: kirevan-cli help [COMMAND]\n",
        "The help of kirevan-cli, or of COMMAND.\n",
        {},
        {},
        1,
        ValueKind::CommandName,
        run,
    };
    return command;
}

}  // namespace kirevan::cli
