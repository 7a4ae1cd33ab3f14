// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command.h"

namespace kirevan::cli {

// Flattens a command's own and group options into one list and searches it by exact name. The
// pointers aim into the declarations, so they last only as long as those do.
std::vector<const Option*> allOptions(const Command& command) {
    std::vector<const Option*> options;
    for (const Option& o : command.options) options.push_back(&o);
    for (const OptionGroup* group : command.groups)
        for (const Option& o : group->options) options.push_back(&o);
    return options;
}

const Option* findOption(const Command& command, const QString& name) {
    for (const Option* o : allOptions(command))
        if (name == QLatin1String(o->name)) return o;
    return nullptr;
}

}  // namespace kirevan::cli
