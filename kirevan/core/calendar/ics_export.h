// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/sun/next_ceremony.h"

namespace kirevan {

struct SettingsModel;
struct StringTables;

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
    QDateTime stamp;          // DTSTAMP: when the file was made
};

// The request for the settings in force: the stored accuracy, the zone of
// each day, an alarm when the reminder is on, and the event titles of the
// language in use.
IcsRequest icsRequest(const SettingsModel& model, const StringTables& strings, const QDate& first, const QDate& last,
                      const QDateTime& stamp);

struct IcsCalendar {
    QByteArray text;  // UTF-8, lines ending in CR LF
    int events = 0;
};
IcsCalendar icsCalendar(const IcsRequest& request);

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
