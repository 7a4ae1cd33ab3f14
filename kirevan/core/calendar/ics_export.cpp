// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/ics_export.h"

#include <QCryptographicHash>
#include <cmath>

#include "core/files/whole_file.h"
#include "core/settings/settings_model.h"
#include "core/sun/day_ceremonies.h"
#include "core/text/string_tables.h"

namespace kirevan {
namespace {

constexpr int kLineOctets = 75;
constexpr int kEventMinutes = 10;

bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }

QByteArray utcText(const QDateTime& t) { return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1(); }

// The instant of a ceremony's clock time in the zone it was computed in.
QDateTime instantOf(const DayCeremony& c) {
    const DateParts p = DecodeDateTime(c.at);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second), Qt::OffsetFromUTC,
                     static_cast<int>(std::lround(c.zone * 3600)));
}

class IcsWriter {
public:
    void line(const char* name, const QByteArray& value) { text_ += icsFolded(QByteArray(name) + ':' + value); }
    QByteArray take() { return std::move(text_); }

private:
    QByteArray text_;
};

}  // namespace

QByteArray icsEscaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;  // CR LF is one break
        if (isLineBreak(c)) out += QLatin1String("\\n");
        else if (c == u'\\' || c == u';' || c == u',') out += QLatin1Char('\\') + QChar(c);
        else if ((c < 0x20 && c != u'\t') || c == 0x7f) continue;
        else out += QChar(c);
    }
    return out.toUtf8();
}

QByteArray icsFolded(const QByteArray& line) {
    QByteArray out;
    qsizetype start = 0;
    int room = kLineOctets;  // a continuation line's leading space counts
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // Back to the first byte of the character the cut would split.
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        if (cut == start) cut = start + room;  // not UTF-8: cut anywhere
        out += line.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = kLineOctets - 1;
    }
    out += line.mid(start);
    out += "\r\n";
    return out;
}

QString icsUid(const QDate& date, bool sunrise, const QString& place, const QString& country) {
    const QByteArray where =
        QCryptographicHash::hash((place + QLatin1Char('\n') + country).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QStringLiteral("%1-%2-%3@kirevan")
        .arg(date.toString(QStringLiteral("yyyyMMdd")), QLatin1String(sunrise ? "sunrise" : "sunset"),
             QString::fromLatin1(where));
}

QString icsFileName(const QString& place, const QString& period) {
    QString name;
    for (const QChar c : place) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control ||
            isLineBreak(c.unicode()))
            name += QLatin1Char('_');
        else name += c;
    }
    name = name.simplified();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);  // no hidden file
    return name.isEmpty() ? QStringLiteral("Kirevan-%1.ics").arg(period)
                          : QStringLiteral("Kirevan-%1-%2.ics").arg(name, period);
}

IcsRequest icsRequest(const SettingsModel& model, const StringTables& strings, const QDate& first, const QDate& last,
                      const QDateTime& stamp) {
    IcsRequest r;
    r.first = first;
    r.last = last;
    r.observer = model.observer();
    r.place = model.main.LocationName;
    r.country = model.main.CountryName;
    if (const QString s = strings.text(Text::SunriseKirevan); !s.isEmpty()) r.sunriseSummary = s;
    if (const QString s = strings.text(Text::SunsetKirevan); !s.isEmpty()) r.sunsetSummary = s;
    r.reminderMinutes = model.ticks.ticked(Item::KirevanReminderYes1) ? model.main.ReminderInterval : 0;
    r.stamp = stamp;
    return r;
}

IcsCalendar icsCalendar(const IcsRequest& r) {
    IcsWriter w;
    const QByteArray stamp = utcText(r.stamp.isValid() ? r.stamp : QDateTime::currentDateTimeUtc());
    const QString where = r.country.isEmpty() ? r.place
                          : r.place.isEmpty() ? r.country
                                              : r.place + QStringLiteral(", ") + r.country;
    w.line("BEGIN", "VCALENDAR");
    w.line("VERSION", "2.0");
    w.line("PRODID", "-//Orvanel//Kirevan for Linux//EN");
    w.line("CALSCALE", "GREGORIAN");
    w.line("METHOD", "PUBLISH");
    w.line("X-WR-CALNAME", icsEscaped(QStringLiteral("Kirevan ") + r.place));
    int events = 0;
    for (QDate d = r.first; d.isValid() && d <= r.last; d = d.addDays(1)) {
        for (const DayCeremony& c : ceremoniesOnDate(EncodeDate(d.year(), d.month(), d.day()), r.observer)) {
            const QByteArray summary = icsEscaped(c.sunrise ? r.sunriseSummary : r.sunsetSummary);
            w.line("BEGIN", "VEVENT");
            const DateParts engineDate = DecodeDateTime(c.engineDate);
            w.line("UID",
                   icsUid(QDate(engineDate.year, engineDate.month, engineDate.day), c.sunrise, r.place, r.country)
                       .toUtf8());
            w.line("DTSTAMP", stamp);
            w.line("DTSTART", utcText(instantOf(c)));
            w.line("DURATION", QByteArray("PT") + QByteArray::number(kEventMinutes) + 'M');
            w.line("SUMMARY", summary);
            if (!where.isEmpty()) w.line("LOCATION", icsEscaped(where));
            if (r.reminderMinutes > 0) {
                w.line("BEGIN", "VALARM");
                w.line("ACTION", "DISPLAY");
                w.line("DESCRIPTION", summary);
                w.line("TRIGGER", QByteArray("-PT") + QByteArray::number(r.reminderMinutes) + 'M');
                w.line("END", "VALARM");
            }
            w.line("END", "VEVENT");
            ++events;
        }
    }
    w.line("END", "VCALENDAR");
    return {w.take(), events};
}

bool sunStaysUpThrough(const IcsRequest& request) {
    const QDate middle = request.first.addDays(request.first.daysTo(request.last) / 2);
    const SunPosition sun =
        SunPositionAt(DateToMjd(12 - request.observer.zoneOn(EncodeDate(middle.year(), middle.month(), middle.day())),
                                middle.day(), middle.month(), middle.year()));
    return sun.declination * request.observer.latitude > 0;
}

QString noCeremoniesMessage(const IcsRequest& request, const StringTables& strings, const QString& period) {
    const QString where = request.place.isEmpty() ? request.country : request.place;
    return strings.text(sunStaysUpThrough(request) ? Text::NoCeremoniesSunDoesNotSet : Text::NoCeremoniesSunDoesNotRise)
        .arg(where, period);
}

IcsWriteResult writeIcsFile(const IcsRequest& request, const QString& path) {
    IcsWriteResult result;
    const IcsCalendar calendar = icsCalendar(request);
    result.events = calendar.events;
    if (calendar.events == 0) {
        // A calendar without a component is not a valid file; callers say why.
        result.error = QStringLiteral("no ceremony in the period");
        return result;
    }
    result.error = writeOutputTarget(path, calendar.text).error;
    result.ok = result.error.isEmpty();
    return result;
}

}  // namespace kirevan
