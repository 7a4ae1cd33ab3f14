// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace kirevan::cli {

// The commands of kirevan-cli; each takes the arguments after its name and
// returns the exit code (a bad command line may also throw a usage Failure).
int sunCommand(const QStringList& args);
int nextCommand(const QStringList& args);
int almanacCommand(const QStringList& args);
int locationCommand(const QStringList& args);
int placesCommand(const QStringList& args);
int exportCommand(const QStringList& args);
int icsCommand(const QStringList& args);

}  // namespace kirevan::cli
