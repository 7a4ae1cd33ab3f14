// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_format.h"

#include "cli/run_command.h"

namespace kirevan::cli {

// Declares the options that choose an output format and turns them into a single Format.
// Contradictory or unknown choices end in refuse, which does not return, so a caller gets a usable
// format or none.
const OptionGroup& formatOptions() {
    static const OptionGroup group{
        "Output:",
        {
            {"--format", "FORMAT", "text (for people, the default), tsv or json", ValueKind::Choice, "text tsv json"},
            {"--json", nullptr, "the same as --format json"},
        }};
    return group;
}

Format outputFormat(const Arguments& args) {
    const std::optional<QString> format = args.value("--format");
    // Checked first, so even "--format json --json" is refused, though both ask for the same.
    if (format && args.has("--json")) refuse(QStringLiteral("give --format or --json, not both"));
    if (args.has("--json") || format == QLatin1String("json")) return Format::Json;
    if (!format || *format == QLatin1String("text")) return Format::Text;
    if (*format == QLatin1String("tsv")) return Format::Tsv;
    refuse(QStringLiteral("--format '%1' is none of text, tsv, json").arg(*format));
}

}  // namespace kirevan::cli
