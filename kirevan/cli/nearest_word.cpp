// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/nearest_word.h"

#include <algorithm>
#include <vector>

namespace kirevan::cli {
namespace {

// Finds the known word that a mistyped one most likely stands for and phrases the hint about it.
// If just one word begins with the typed text, that word wins outright; otherwise the smallest
// edit distance decides. The distance is worked out in a single row of the usual table,
// overwritten once for each letter of the typed word.
int editDistance(const QString& a, const QString& b) {
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j) row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's cell at j - 1, which the loop has overwritten by the time it is
        // needed.
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min(
                {above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

QString withoutDashes(const QString& word) {
    qsizetype i = 0;
    while (i < word.size() && word[i] == QLatin1Char('-')) ++i;
    return word.mid(i);
}

}  // namespace

QString nearestWord(const QString& typed, const QStringList& known) {
    const QString bare = withoutDashes(typed);
    QStringList starting;
    for (const QString& word : known)
        if (bare.size() >= 2 && withoutDashes(word).startsWith(bare, Qt::CaseInsensitive)) starting << word;
    if (starting.size() == 1) return starting.first();
    QString best;
    int bestDistance = 3;  // two edits at most
    for (const QString& word : known) {
        const QString name = withoutDashes(word);
        const int d = editDistance(bare, name);
        // Strict comparison keeps the first of equally near words. A three-letter name allows one
        // edit (1 < 2), a two-letter name none.
        if (d < bestDistance && d < name.size() - 1) {
            best = word;
            bestDistance = d;
        }
    }
    return best;
}

QString didYouMean(const QString& nearest) {
    return nearest.isEmpty() ? QString() : QStringLiteral("; did you mean '%1'?").arg(nearest);
}

}  // namespace kirevan::cli
