// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/site_record.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace kirevan {
namespace {

// Reads a coordinate the way the lists have always been read: a decimal
// integer (blanks and a sign allowed before it), one character, a decimal
// integer, and for custom rows one more character and a decimal integer.
// Whatever is missing or unreadable counts as 0.
class CoordinateScanner {
public:
    explicit CoordinateScanner(const QString& text) : text_(text) {}

    // Skips blanks, takes one optional sign and then digits, and stops at the first other
    // character, which is left for character() to read.
    int number() {
        if (failed_) return 0;
        while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == QLatin1Char('-') || text_[pos_] == QLatin1Char('+')))
            negative = text_[pos_++] == QLatin1Char('-');
        qint64 value = 0;
        int digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= QLatin1Char('0') && text_[pos_] <= QLatin1Char('9')) {
            // Far beyond any range: later clamping gives the same result.
            if (value < 1000000) value = value * 10 + (text_[pos_].unicode() - '0');
            ++pos_;
            ++digits;
        }
        // The failure sticks: for "N12" no digits come first, so degrees, letter and minutes all
        // count as missing.
        if (digits == 0) {
            failed_ = true;
            return 0;
        }
        return static_cast<int>(negative ? -value : value);
    }

    QChar character() {
        if (failed_ || pos_ >= text_.size()) {
            failed_ = true;
            return QChar();
        }
        return text_[pos_++];
    }

private:
    // Held by reference, so the text must outlive the scanner.
    const QString& text_;
    int pos_ = 0;
    bool failed_ = false;
};

// Each coordinate is read strictly left to right: "79E48.5" gives 79, E, 48, the point and, with
// seconds, 5. The calls must keep this order.
void loadSite(const SiteRow& row, LocationRecord& r, bool withSeconds) {
    CoordinateScanner lat(row.lat);
    r.latDegrees = lat.number();
    const QChar latLetter = lat.character();
    r.latMinutes = lat.number();
    r.latSeconds = 0;
    if (withSeconds) {
        lat.character();
        r.latSeconds = lat.number();
    }
    r.latHemisphere = (latLetter == QLatin1Char('S') || latLetter == QLatin1Char('s')) ? 1 : 0;

    CoordinateScanner lon(row.lon);
    r.lonDegrees = lon.number();
    const QChar lonLetter = lon.character();
    r.lonMinutes = lon.number();
    r.lonSeconds = 0;
    if (withSeconds) {
        lon.character();
        r.lonSeconds = lon.number();
    }
    // The defaults differ: a missing letter means north for a latitude but west for a longitude.
    r.lonHemisphere = (lonLetter == QLatin1Char('E') || lonLetter == QLatin1Char('e')) ? 0 : 1;

    r.zoneHours = zoneFieldValue(decimalNumber(row.timezone).value_or(0.0));
    r.name = withoutControlCharacters(row.name);
    // Must come last, as the scanner can return negative or very large numbers: -5 degrees become
    // 0, and the name is cut to its maximum length.
    r.clamp();
}

}  // namespace

void LoadBuiltInSite(const SiteRow& row, LocationRecord& record) { loadSite(row, record, false); }

void LoadCustomSite(const SiteRow& row, LocationRecord& record) { loadSite(row, record, true); }

// The part after the point is whole seconds, not a fraction of a minute: 33 S 52 with 5 seconds
// gives "33S52.5", which LoadCustomSite() reads back. The country comes from the argument, not
// from the record.
SiteRow customRowOf(const LocationRecord& r, const QString& countryCode) {
    const auto coordinate = [](int degrees, char letter, int minutes, int seconds) {
        return QStringLiteral("%1%2%3.%4").arg(degrees).arg(QLatin1Char(letter)).arg(minutes).arg(seconds);
    };
    return {withoutControlCharacters(r.name), countryCode,
            coordinate(r.latDegrees, r.latHemisphere == 1 ? 'S' : 'N', r.latMinutes, r.latSeconds),
            coordinate(r.lonDegrees, r.lonHemisphere == 1 ? 'W' : 'E', r.lonMinutes, r.lonSeconds),
            zoneText(r.zoneHours)};
}

// NaN gives 0 and an infinity the nearer limit. Other values are clamped, then rounded: 12.3 gives
// 12, 5.456 gives 5.46, and -0.004 gives 0.
double zoneFieldValue(double hours) {
    if (!std::isfinite(hours)) return std::isnan(hours) ? 0.0 : (hours > 0 ? 12.0 : -12.0);
    const double clamped = std::clamp(hours, -12.0, 12.0);
    const double rounded = std::round(clamped * 100.0) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded;  // never "-0"
}

QString zoneText(double hours) {
    // Negative zero also equals 0.0, so this assignment keeps "-0" out of the text.
    if (hours == 0.0 || std::isnan(hours)) hours = 0.0;
    return QString::number(hours, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> decimalNumber(const QString& text) {
    bool ok = false;
    // The C locale keeps the result independent of the user's language. It also accepts "inf" and
    // "nan", hence the finite test.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString withoutControlCharacters(QString text) {
    // Each character is replaced one for one, so the length stays. The line and paragraph
    // separators are not in the control category and need their own tests.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

}  // namespace kirevan
