// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "cli/command.h"

namespace kirevan::cli {

// Every command of kirevan-cli, in the order the help lists them.
const std::vector<const Command*>& commands();

// The command of that name (hidden ones too), or nullptr.
const Command* findCommand(const QString& name);

// The names of the commands a user sees (the hidden ones left out).
QStringList visibleCommandNames();

}  // namespace kirevan::cli
