// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli: the tray program's answers on the console, from the same code
// and the same settings file.

#include <QCoreApplication>
#include <clocale>
#include <csignal>
#include <cstdio>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/help.h"

namespace kirevan::cli {
namespace {

bool asksForHelp(const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); }

int dispatch(QStringList args) {
    if (args.isEmpty()) return usageError(QStringLiteral("a command is needed"));
    const QString command = args.takeFirst();
    if (asksForHelp(command)) {
        printHelp(QString());
        return 0;
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-V")) {
        printVersion();
        return 0;
    }
    if (command == QLatin1String("help")) {
        if (args.size() > 1) return usageError(QStringLiteral("help takes one COMMAND"));
        if (!args.isEmpty() && !commandNames().contains(args[0]))
            return usageError(QStringLiteral("unknown command '%1'").arg(args[0]));
        printHelp(args.value(0));
        return 0;
    }
    if (!commandNames().contains(command)) {
        const QString nearest = command.startsWith(QLatin1Char('-')) ? QString() : nearestCommand(command);
        const QString what = command.startsWith(QLatin1Char('-')) ? QStringLiteral("unknown option '%1'")
                                                                  : QStringLiteral("unknown command '%1'");
        return usageError(what.arg(command) +
                          (nearest.isEmpty() ? QString() : QStringLiteral("; did you mean '%1'?").arg(nearest)));
    }
    setCommandName(command);
    // A command's --help wins over everything else on its line.
    for (const QString& arg : args) {
        if (arg == QLatin1String("--")) break;
        if (asksForHelp(arg)) {
            printHelp(command);
            return 0;
        }
    }
    if (command == QLatin1String("sun")) return sunCommand(args);
    if (command == QLatin1String("next")) return nextCommand(args);
    if (command == QLatin1String("almanac")) return almanacCommand(args);
    if (command == QLatin1String("location")) return locationCommand(args);
    if (command == QLatin1String("places")) return placesCommand(args);
    if (command == QLatin1String("export")) return exportCommand(args);
    return icsCommand(args);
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
