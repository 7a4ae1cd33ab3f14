// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/number_fields.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "core/location/site_record.h"

namespace kirevan {

// Range checks are split between typing and leaving a field. During typing, validate() refuses
// text of the wrong form but treats an out-of-range number as unfinished. When editing ends on
// unfinished text, Qt calls fixup(), which writes a usable value in its place. The C locale keeps
// the decimal point the same on every system.
DegreeField::DegreeField(int maximum, QWidget* parent) : QSpinBox(parent) {
    setLocale(QLocale::c());
    setRange(0, maximum);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAlignment(Qt::AlignRight);
}

QValidator::State DegreeField::validate(QString& text, int&) const {
    if (text.isEmpty()) return QValidator::Intermediate;
    // At most six digits, so toInt() below can't overflow.
    if (text.size() > 6) return QValidator::Invalid;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QValidator::Invalid;
    const int v = text.toInt();
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

// Empty text gives the minimum, and 80 with a maximum of 75 gives 75.
void DegreeField::fixup(QString& text) const {
    bool ok = false;
    const int v = text.toInt(&ok);
    text = QString::number(ok ? std::clamp(v, minimum(), maximum()) : minimum());
}

ZoneField::ZoneField(QWidget* parent) : QDoubleSpinBox(parent) {
    setLocale(QLocale::c());
    setDecimals(2);
    setRange(-12.0, 12.0);
    setSingleStep(0.25);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAlignment(Qt::AlignRight);
}

QString ZoneField::textFromValue(double value) const {
    QString text = QString::number(value, 'f', 2);
    // Only one zero goes, so one decimal stays: 5.50 becomes 5.5, 5.75 is untouched.
    if (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // A value such as -0.004 rounds to -0.00 and would otherwise show a signed zero.
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

double ZoneField::valueFromText(const QString& text) const {
    return zoneFieldValue(QLocale::c().toDouble(text.trimmed()));
}

QValidator::State ZoneField::validate(QString& text, int&) const {
    static const QRegularExpression form(QStringLiteral("^[+-]?\\d{0,2}(\\.\\d{0,2})?$"));
    if (!form.match(text).hasMatch()) return QValidator::Invalid;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok) return QValidator::Intermediate;  // "", "-", "."
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

// Text without a number, such as a lone minus, becomes 0.0, written in the field's usual form.
void ZoneField::fixup(QString& text) const {
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    text = textFromValue(ok ? zoneFieldValue(v) : 0.0);
}

}  // namespace kirevan
