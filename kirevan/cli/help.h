// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kirevan::cli {

// The commands kirevan-cli knows, in the order the help lists them.
const QStringList& commandNames();

// The help of the program (empty command) or of one command, on standard
// output; unknown commands are the caller's to refuse.
void printHelp(const QString& command);
void printVersion();

// The known command nearest to a mistyped one, when one is near enough.
QString nearestCommand(const QString& typed);

}  // namespace kirevan::cli
