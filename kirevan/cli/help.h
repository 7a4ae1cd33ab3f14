// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command.h"

namespace kirevan::cli {

// The help of the program (nullptr) or of one command on standard output,
// written from the commands' declarations.
void printHelp(const Command* command);
void printVersion();

}  // namespace kirevan::cli
