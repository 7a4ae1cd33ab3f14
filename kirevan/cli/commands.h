// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command.h"

namespace kirevan::cli {

// The declarations of kirevan-cli's commands, each in its own file; the
// command table lists them.
const Command& sunCommand();
const Command& nextCommand();
const Command& almanacCommand();
const Command& locationCommand();
const Command& placesCommand();
const Command& exportCommand();
const Command& icsCommand();
const Command& helpCommand();
// The words a shell completes with (hidden; the completion scripts call it).
const Command& completeCommand();

}  // namespace kirevan::cli
