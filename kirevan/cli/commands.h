// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace kirevan::cli {

// The commands of kirevan-cli; each takes the arguments after its name and
// returns the exit code.
int sunCommand(const QStringList& args);
int nextCommand(const QStringList& args);
int almanacCommand(QStringList args);
int locationCommand(const QStringList& args);
int placesCommand(const QStringList& args);
int exportCommand(QStringList args);
int icsCommand(QStringList args);

}  // namespace kirevan::cli
