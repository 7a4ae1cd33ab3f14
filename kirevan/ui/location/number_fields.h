// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace kirevan {

// A whole-number field of the location dialog: digits only, and a value
// beyond the range is brought into it when the field is left (80 in a 0..75
// field becomes 75) instead of being refused while typing.
class DegreeField : public QSpinBox {
    Q_OBJECT
public:
    DegreeField(int maximum, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};

// A time-zone field: hours -12..12 with two decimals (5.75 for Nepal),
// written with a point whatever the locale, shown in the shortest form with
// at least one decimal (5.5, -6.0, 5.75); clamped like DegreeField.
class ZoneField : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit ZoneField(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};

}  // namespace kirevan
