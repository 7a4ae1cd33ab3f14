#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a calendar file with the icalendar parser (Debian's python3-icalendar)
as a calendar app would, and prints what it understood, one line per event:

    calendar<TAB>VERSION<TAB>PRODID<TAB>number of events<TAB>NAME<TAB>X-WR-CALNAME<TAB>refresh<TAB>X-PUBLISHED-TTL
    event<TAB>UID<TAB>DTSTART in UT<TAB>DURATION in minutes<TAB>SUMMARY<TAB>LOCATION<TAB>alarm<TAB>X-KIREVAN-CEREMONY

where alarm is "ACTION TRIGGER-in-minutes" or "-", refresh is
REFRESH-INTERVAL's value with its VALUE parameter ("DURATION P1D") or "-". Exits 1 with the reason
on standard error when the parser reports a problem, a required property is
missing, or writing the calendar back and reading it again changes it."""

import datetime
import sys

import icalendar


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def minutes(delta):
    return int(delta.total_seconds() // 60)


def describe(calendar):
    lines = []
    events = calendar.walk("VEVENT")
    refresh = "-"
    if "REFRESH-INTERVAL" in calendar:
        value = calendar["REFRESH-INTERVAL"]
        refresh = "%s %s" % (value.params.get("VALUE", ""), value.to_ical().decode())
    lines.append("calendar\t%s\t%s\t%d\t%s\t%s\t%s\t%s" % (
        calendar.get("VERSION"), calendar.get("PRODID"), len(events), calendar.get("NAME", ""),
        calendar.get("X-WR-CALNAME", ""), refresh, calendar.get("X-PUBLISHED-TTL", "")))
    for event in events:
        for name in ("UID", "DTSTAMP", "DTSTART"):
            if name not in event:
                fail("an event without %s" % name)
        start = event.decoded("DTSTART")
        if not isinstance(start, datetime.datetime) or start.utcoffset() != datetime.timedelta(0):
            fail("DTSTART not in UT: %r" % (start,))
        alarms = event.walk("VALARM")
        alarm = "-"
        if alarms:
            a = alarms[0]
            if "DESCRIPTION" not in a:
                fail("a display alarm without DESCRIPTION")
            alarm = "%s %d" % (a.get("ACTION"), minutes(a.decoded("TRIGGER")))
        lines.append("event\t%s\t%s\t%d\t%s\t%s\t%s\t%s" % (
            event.get("UID"), start.strftime("%Y-%m-%d %H:%M:%S"), minutes(event.decoded("DURATION")),
            event.get("SUMMARY"), event.get("LOCATION", ""), alarm, event.get("X-KIREVAN-CEREMONY", "")))
    return lines


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    calendar = icalendar.Calendar.from_ical(data)
    for component in calendar.walk():
        if component.errors:
            fail("%s: %s" % (component.name, component.errors))
    lines = describe(calendar)
    again = icalendar.Calendar.from_ical(calendar.to_ical())
    if describe(again) != lines:
        fail("the calendar changed when written back and read again")
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
