// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace kirevan {

// The shipped country list: NAME (shown and stored) and CODE (links sites to
// their country and names the flag picture). Row "NN" stands for all.
class CountryList {
public:
    struct Country {
        QString name;
        QString code;
    };

    CountryList() = default;
    explicit CountryList(QList<Country> rows) : rows_(std::move(rows)) {}
    static CountryList load(const QString& path);

    const QList<Country>& rows() const { return rows_; }
    bool isEmpty() const { return rows_.isEmpty(); }
    // Exact, case-sensitive lookup by NAME; -1 when absent.
    int indexOfName(const QString& name) const;
    QString codeOf(const QString& name) const;

private:
    QList<Country> rows_;
};

}  // namespace kirevan
