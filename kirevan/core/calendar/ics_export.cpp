// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/ics_export.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cmath>

#include "core/files/whole_file.h"
#include "core/settings/settings_model.h"
#include "core/sun/day_ceremonies.h"
#include "core/text/string_tables.h"

namespace kirevan {
namespace {

// Turns the sunrise and sunset ceremonies of a period into iCalendar text. icsRequest() gathers
// settings and options, icsEvents() walks the days and makes one event body per wanted ceremony,
// and icsText() wraps the bodies in a calendar; writeIcsFile() runs the last two and writes the
// result. Free text has to pass icsEscaped() before it is folded, because folding counts the final
// bytes. When a period gives no event, noCeremoniesMessage() words the reason.
constexpr int kLineOctets = 75;

// Besides CR and LF these are Unicode's next line, line separator and paragraph separator.
bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }

QByteArray utcText(const QDateTime& t) { return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1(); }

// The instant of a ceremony's clock time in the zone it was computed in.
QDateTime instantOf(const DayCeremony& c) {
    const DateParts p = DecodeDateTime(c.at);
    // Hours become whole seconds: 5.75 gives 20700. Rounding keeps a zone with an inexact binary
    // fraction from losing a second.
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second), Qt::OffsetFromUTC,
                     static_cast<int>(std::lround(c.zone * 3600)));
}

class IcsWriter {
public:
    void line(const char* name, const QByteArray& value) { text(QByteArray(name) + ':' + value); }
    void text(const QByteArray& contentLine) { text_ += icsFolded(contentLine); }
    // Moves the text out, so a writer is finished once this has been called.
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
        // Breaks are tested before the control characters, since CR and LF are below 0x20 too and
        // would be dropped there.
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
    // An ASCII line of 160 bytes becomes pieces of 75, 74 and 11. The condition also keeps
    // line[cut] inside the array.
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
    // The line feed between the names keeps "ab" + "c" and "a" + "bc" from hashing alike. The same
    // place and country give the same hash on every export, so an event keeps its UID.
    const QByteArray where =
        QCryptographicHash::hash((place + QLatin1Char('\n') + country).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QStringLiteral("%1-%2-%3%4")
        .arg(date.toString(QStringLiteral("yyyyMMdd")), QLatin1String(sunrise ? "sunrise" : "sunset"),
             QString::fromLatin1(where), QLatin1String(kIcsUidDomain));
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
    // simplified() has trimmed the ends and merged runs of spaces, so " New  Delhi " ends as
    // "New_Delhi".
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);  // no hidden file
    // Both values go into one arg() call, so a place that contains "%2" is not filled in itself.
    return name.isEmpty() ? QStringLiteral("Kirevan-%1.ics").arg(period)
                          : QStringLiteral("Kirevan-%1-%2.ics").arg(name, period);
}

IcsPeriod rollingPeriod(const QDate& today, int days) {
    // Both ends count: 7 days from 1 March end on 7 March. A count of zero or less still gives one
    // day.
    return {today, today.addDays(std::clamp(days, 1, kIcsMaxDays) - 1)};
}

QString icsPeriodName(const IcsPeriod& p) {
    const QDate& f = p.first;
    // A full year gives "2026", a full month "2026-02", and other periods both of their dates.
    if (f.day() == 1 && f.month() == 1 && p.last == QDate(f.year(), 12, 31)) return QString::number(f.year());
    if (f.day() == 1 && p.last == QDate(f.year(), f.month(), f.daysInMonth()))
        return f.toString(QStringLiteral("yyyy-MM"));
    return f.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_') + p.last.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<IcsCeremonies> ceremoniesNamed(const QString& name) {
    if (name == QLatin1String("both")) return IcsCeremonies::Both;
    if (name == QLatin1String("sunrise")) return IcsCeremonies::Sunrise;
    if (name == QLatin1String("sunset")) return IcsCeremonies::Sunset;
    return std::nullopt;
}

QString ceremoniesName(IcsCeremonies c) {
    switch (c) {
        case IcsCeremonies::Sunrise: return QStringLiteral("sunrise");
        case IcsCeremonies::Sunset: return QStringLiteral("sunset");
        case IcsCeremonies::Both: break;
    }
    // Both leaves the switch and ends here, which also gives a value outside the enum a name.
    return QStringLiteral("both");
}

IcsRequest icsRequest(const SettingsModel& model, const StringTables& strings, const QDate& first, const QDate& last,
                      const QDateTime& stamp, const IcsOptions& options) {
    IcsRequest r;
    r.first = first;
    r.last = last;
    r.observer = model.observer();
    r.place = model.main.LocationName;
    r.country = model.main.CountryName;
    // An empty text leaves the summary that IcsRequest starts with.
    if (const QString s = strings.text(Text::SunriseKirevan); !s.isEmpty()) r.sunriseSummary = s;
    if (const QString s = strings.text(Text::SunsetKirevan); !s.isEmpty()) r.sunsetSummary = s;
    const int traysReminder = model.ticks.ticked(Item::KirevanReminderYes1) ? model.main.ReminderInterval : 0;
    // A given option wins over the tray's reminder, so an explicit 0 turns the alarm off even when
    // the tray's is ticked.
    r.reminderMinutes = std::clamp(options.alarmMinutes.value_or(traysReminder), 0, kIcsMaxAlarmMinutes);
    r.durationMinutes = std::clamp(options.durationMinutes, 1, kIcsMaxDurationMinutes);
    r.ceremonies = options.ceremonies;
    // A name of blanks becomes empty, which makes icsText() build one from the place.
    r.calendarName = options.calendarName.trimmed();
    r.stamp = stamp;
    return r;
}

std::vector<IcsEvent> icsEvents(const IcsRequest& r) {
    std::vector<IcsEvent> out;
    const QString where = r.country.isEmpty() ? r.place
                          : r.place.isEmpty() ? r.country
                                              : r.place + QStringLiteral(", ") + r.country;
    // The last day is included; an invalid first date gives no events.
    for (QDate d = r.first; d.isValid() && d <= r.last; d = d.addDays(1)) {
        for (const DayCeremony& c : ceremoniesOnDate(EncodeDate(d.year(), d.month(), d.day()), r.observer)) {
            if ((r.ceremonies == IcsCeremonies::Sunrise && !c.sunrise) ||
                (r.ceremonies == IcsCeremonies::Sunset && c.sunrise))
                continue;
            const QByteArray summary = icsEscaped(c.sunrise ? r.sunriseSummary : r.sunsetSummary);
            const DateParts engineDate = DecodeDateTime(c.engineDate);
            IcsEvent e;
            // The UID takes the engine's date, while DTSTART below takes the clock time in c.at,
            // which can fall on a neighbouring day.
            e.uid = icsUid(QDate(engineDate.year, engineDate.month, engineDate.day), c.sunrise, r.place, r.country);
            // UID and DTSTAMP are left to icsText(), so these lines do not change with the time of
            // the export.
            IcsWriter w;
            w.line("DTSTART", utcText(instantOf(c)));
            w.line("DURATION", QByteArray("PT") + QByteArray::number(r.durationMinutes) + 'M');
            w.line("SUMMARY", summary);
            if (!where.isEmpty()) w.line("LOCATION", icsEscaped(where));
            // Tells the two kinds apart without relying on the summary, whose wording comes from
            // the string tables.
            w.line(kIcsMarkProperty, c.sunrise ? "SUNRISE" : "SUNSET");
            if (r.reminderMinutes > 0) {
                w.line("BEGIN", "VALARM");
                w.line("ACTION", "DISPLAY");
                w.line("DESCRIPTION", summary);
                // The minus sign puts the alarm before the start: 10 minutes give "-PT10M".
                w.line("TRIGGER", QByteArray("-PT") + QByteArray::number(r.reminderMinutes) + 'M');
                w.line("END", "VALARM");
            }
            e.lines = w.take();
            out.push_back(std::move(e));
        }
    }
    return out;
}

QByteArray icsText(const IcsRequest& r, const std::vector<IcsEvent>& events, IcsShape shape) {
    IcsWriter w;
    // Taken once, so all events of one calendar carry the same stamp.
    const QByteArray stamp = utcText(r.stamp.isValid() ? r.stamp : QDateTime::currentDateTimeUtc());
    w.line("BEGIN", "VCALENDAR");
    w.line("VERSION", "2.0");
    w.line("PRODID", "-//Orvanel//Kirevan for Linux//EN");
    w.line("CALSCALE", "GREGORIAN");
    if (shape == IcsShape::File) {
        // A calendar server's resource carries no METHOD (RFC 4791) and no
        // name of the calendar it lies in.
        w.line("METHOD", "PUBLISH");
        // Trimming drops the space left over when the place is empty.
        const QString name =
            r.calendarName.isEmpty() ? (QStringLiteral("Kirevan ") + r.place).trimmed() : r.calendarName;
        w.line("X-WR-CALNAME", icsEscaped(name));
        w.line("NAME", icsEscaped(name));
        // A calendar app that subscribes to the file reads it again each day.
        w.text("REFRESH-INTERVAL;VALUE=DURATION:P1D");
        w.line("X-PUBLISHED-TTL", "P1D");
    }
    // From here the text is appended directly: the event lines are already folded and end in CR
    // LF, and must not be folded again.
    QByteArray text = w.take();
    for (const IcsEvent& e : events) {
        text += "BEGIN:VEVENT\r\n";
        text += icsFolded("UID:" + e.uid.toUtf8());
        text += icsFolded("DTSTAMP:" + stamp);
        text += e.lines;
        text += "END:VEVENT\r\n";
    }
    text += "END:VCALENDAR\r\n";
    return text;
}

IcsCalendar icsCalendar(const IcsRequest& r) {
    const std::vector<IcsEvent> events = icsEvents(r);
    return {icsText(r, events, IcsShape::File), static_cast<int>(events.size())};
}

bool sunStaysUpThrough(const IcsRequest& request) {
    // Tells midnight sun from polar night by the middle day, and has meaning only for a period
    // without ceremonies.
    const QDate middle = request.first.addDays(request.first.daysTo(request.last) / 2);
    const SunPosition sun =
        SunPositionAt(DateToMjd(12 - request.observer.zoneOn(EncodeDate(middle.year(), middle.month(), middle.day())),
                                middle.day(), middle.month(), middle.year()));
    // Equal signs mean the sun stands over the observer's half of the globe: at latitude 70 a
    // declination of 23 gives true, and -23 gives false.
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
    // An empty error is the sign of success, so a failed write must always bring a text.
    result.ok = result.error.isEmpty();
    return result;
}

}  // namespace kirevan
