// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/arguments.h"
#include "cli/command.h"

namespace kirevan::cli {

// --format text|tsv|json, or --json.
enum class Format { Text, Tsv, Json };
const OptionGroup& formatOptions();
// The format asked for; text when none is.
Format outputFormat(const Arguments& args);

}  // namespace kirevan::cli
