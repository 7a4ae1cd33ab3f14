// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli: the tray program's answers on the console, from the same code
// and the same settings file.

#include <QCoreApplication>
#include <clocale>
#include <csignal>
#include <cstdio>

#include "cli/arguments.h"
#include "cli/command_table.h"
#include "cli/help.h"
#include "cli/nearest_word.h"
#include "cli/run_command.h"

namespace kirevan::cli {
namespace {

bool asksForHelp(const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); }

int dispatch(QStringList args) {
    if (args.isEmpty()) return usageError(QStringLiteral("a command is needed"));
    const QString name = args.takeFirst();
    if (asksForHelp(name)) {
        printHelp(nullptr);
        return 0;
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-V")) {
        printVersion();
        return 0;
    }
    const Command* command = findCommand(name);
    if (!command) {
        const bool option = name.startsWith(QLatin1Char('-'));
        const QStringList known =
            option ? QStringList{QStringLiteral("--help"), QStringLiteral("--version")} : visibleCommandNames();
        return usageError(
            (option ? QStringLiteral("unknown option '%1'") : QStringLiteral("unknown command '%1'")).arg(name) +
            didYouMean(nearestWord(name, known)));
    }
    setCommandName(command->hidden ? QString() : name);
    // A command's --help wins over everything else on its line.
    for (const QString& arg : args) {
        if (arg == QLatin1String("--") || command->wordsAsGiven) break;
        if (asksForHelp(arg)) {
            printHelp(command);
            return 0;
        }
    }
    return command->run(Arguments(*command, args));
}

}  // namespace
}  // namespace kirevan::cli

int main(int argc, char* argv[]) {
    using namespace kirevan::cli;
    // A reader that goes away (`| head`) ends the program quietly, as it ends
    // the GNU tools, whatever the parent left the signal at.
    std::signal(SIGPIPE, SIG_DFL);
    // No application object: a console tool needs none of its event loop,
    // and its set-up is a tenth of the start. These names are all the
    // settings and data paths need.
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Kirevan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KIREVAN_VERSION));
    std::setlocale(LC_NUMERIC, "C");  // "%.17g" writes a point in every locale
    std::signal(SIGXFSZ, SIG_IGN);    // a file-size limit fails the write, reported as such

    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return runCommand([&] { return dispatch(args); });
}
