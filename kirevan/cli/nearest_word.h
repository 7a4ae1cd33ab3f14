// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kirevan::cli {

// The word of `known` nearest to a mistyped one (letter case aside, dashes
// in front not counted), when it is near enough to be meant: at most two
// edits and fewer than the word is long, or the start of just that word.
QString nearestWord(const QString& typed, const QStringList& known);

// "; did you mean '--month'?" for a word found, else nothing.
QString didYouMean(const QString& nearest);

}  // namespace kirevan::cli
