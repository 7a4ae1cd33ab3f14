// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "cli/command.h"

namespace kirevan::cli {

// A command line parsed against the options its command declares.
// "--name value" and "--name=value" both work; "--" ends the options. A
// negative number is an argument, not an option. Throws a usage Failure for
// an unknown option (with the nearest one, when one is near), a repeated
// one, a missing value, or more arguments than the command takes.
class Arguments {
public:
    Arguments(const Command& command, const QStringList& args);

    const Command& command() const { return *command_; }
    bool has(const char* name) const;
    std::optional<QString> value(const char* name) const;
    // Any of these options given.
    bool hasAny(const std::vector<Option>& options) const;
    bool anyOption() const { return !options_.isEmpty(); }
    const QStringList& positionals() const { return positionals_; }
    // Whether "--" came before the positional at `index`.
    bool afterOptionsEnd(int index) const { return firstAfterEnd_ >= 0 && index >= firstAfterEnd_; }

private:
    const Command* command_;
    QList<std::pair<QString, QString>> options_;
    QStringList positionals_;
    int firstAfterEnd_ = -1;
};

}  // namespace kirevan::cli
