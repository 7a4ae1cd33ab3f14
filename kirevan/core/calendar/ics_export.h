// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "core/sun/next_ceremony.h"

namespace kirevan {

struct SettingsModel;
struct StringTables;

// Which ceremonies a calendar file holds.
enum class IcsCeremonies { Both, Sunrise, Sunset };

// What the user chooses about a calendar file besides the period: the
// export dialog, the file kept up to date, the online calendar and
// kirevan-cli (--alarm, --duration, --only) fill it.
struct IcsOptions {
    // Minutes before each ceremony for an alarm; 0: none. Unset: the tray's
    // own reminder interval while its reminder is on, else none.
    std::optional<int> alarmMinutes;
    int durationMinutes = 15;
    IcsCeremonies ceremonies = IcsCeremonies::Both;
    QString calendarName;  // empty: "Kirevan" and the place
};
inline constexpr int kIcsMaxAlarmMinutes = 24 * 60;
inline constexpr int kIcsMaxDurationMinutes = 12 * 60;
inline constexpr int kIcsMaxDays = 3660;

// The domain of every UID Kirevan writes, and the property each of its
// events carries: together they tell its events from anything else in a
// calendar (an online calendar deletes only those).
inline constexpr char kIcsUidDomain[] = "@kirevan";
inline constexpr char kIcsMarkProperty[] = "X-KIREVAN-CEREMONY";

// The period of a calendar file, both days included.
struct IcsPeriod {
    QDate first, last;
};
// `days` days from `today` on (kirevan-cli --days N, the kept file's 400).
IcsPeriod rollingPeriod(const QDate& today, int days);
// The period's name in file names and messages: "2027" for a whole year,
// "2027-03" for a whole month, else "2027-03-01_2027-04-15".
QString icsPeriodName(const IcsPeriod& period);
// "sunrise", "sunset" or "both" (kirevan-cli --only); unset for anything else.
std::optional<IcsCeremonies> ceremoniesNamed(const QString& name);
QString ceremoniesName(IcsCeremonies ceremonies);

// What a calendar file (iCalendar, RFC 5545) of the ceremonies holds: one
// event per sunrise and per sunset ceremony whose clock time falls in the
// period, at the instant the tray announces it.
struct IcsRequest {
    QDate first, last;       // the period, both days included
    Observer observer;       // the place, the accuracy and the zone of each day
    QString place, country;  // LOCATION; the place also goes into the events' UIDs
    QString sunriseSummary = QStringLiteral("Sunrise Kirevan");
    QString sunsetSummary = QStringLiteral("Sunset Kirevan");
    int reminderMinutes = 0;  // an alarm this many minutes before each event; 0: none
    int durationMinutes = 15;
    IcsCeremonies ceremonies = IcsCeremonies::Both;
    QString calendarName;  // X-WR-CALNAME and NAME; empty: "Kirevan" and the place
    QDateTime stamp;       // DTSTAMP: when the file was made
};

// The request for the settings in force: the stored accuracy, the zone of
// each day, the event titles of the language in use, and the options (out
// of range values brought into range).
IcsRequest icsRequest(const SettingsModel& model, const StringTables& strings, const QDate& first, const QDate& last,
                      const QDateTime& stamp, const IcsOptions& options = {});

struct IcsCalendar {
    QByteArray text;  // UTF-8, lines ending in CR LF
    int events = 0;
};
IcsCalendar icsCalendar(const IcsRequest& request);

// One event: its UID and its content lines but UID and DTSTAMP, which
// change nothing a calendar shows; a change of these lines is a change of
// the event.
struct IcsEvent {
    QString uid;
    QByteArray lines;
};
std::vector<IcsEvent> icsEvents(const IcsRequest& request);
// A file for calendar apps, or one calendar server resource (no METHOD, no
// calendar name).
enum class IcsShape { File, Resource };
QByteArray icsText(const IcsRequest& request, const std::vector<IcsEvent>& events, IcsShape shape);

// A TEXT value: backslash, semicolon, comma and line breaks escaped; other
// control characters, which the format does not allow, dropped.
QByteArray icsEscaped(const QString& text);
// One content line ended by CR LF, folded so that no line is longer than 75
// octets, never inside a UTF-8 character.
QByteArray icsFolded(const QByteArray& line);
// The same event gets the same UID in every file made for the place, so an
// import replaces the events a former one added instead of doubling them.
// `date` is the date whose engine values gave the ceremony, which gives at
// most one of each kind: two sunrises on one local date stay two events.
QString icsUid(const QDate& date, bool sunrise, const QString& place, const QString& country);
// "Kirevan-Auroville-2027.ics": the place without what a file name cannot hold.
QString icsFileName(const QString& place, const QString& period);

// Whether the Sun stays above the horizon through the period (a polar day)
// rather than below it, for a period that holds no ceremony.
bool sunStaysUpThrough(const IcsRequest& request);
// "no sunrise or sunset at Tromsø in June 2027: the Sun does not set", for a
// period without any ceremony; `period` as the user named it.
QString noCeremoniesMessage(const IcsRequest& request, const StringTables& strings, const QString& period);

struct IcsWriteResult {
    bool ok = false;
    int events = 0;
    QString error;  // why the file could not be written
};
// Writes the calendar to `path` as writeOutputTarget() does: "-" is
// standard output, a FIFO or a device is written directly, a file is
// replaced only once the new one is complete. A period without any ceremony
// writes nothing (events 0, not ok): such a calendar would hold no
// component, which the format does not allow.
IcsWriteResult writeIcsFile(const IcsRequest& request, const QString& path);

}  // namespace kirevan
