// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_table.h"

#include "cli/commands.h"

namespace kirevan::cli {

// Holds the one ordered list of commands that both lookups below walk. It is built on the first
// call, not at program start, so it does not depend on the order in which other files' statics are
// initialized.
const std::vector<const Command*>& commands() {
    static const std::vector<const Command*> all = {
        &sunCommand(),    &nextCommand(), &almanacCommand(), &locationCommand(), &placesCommand(),
        &exportCommand(), &icsCommand(),  &helpCommand(),    &completeCommand(),
    };
    return all;
}

const Command* findCommand(const QString& name) {
    for (const Command* c : commands())
        if (name == QLatin1String(c->name)) return c;
    return nullptr;
}

QStringList visibleCommandNames() {
    QStringList names;
    for (const Command* c : commands())
        if (!c->hidden) names << QLatin1String(c->name);
    return names;
}

}  // namespace kirevan::cli
