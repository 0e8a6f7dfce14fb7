"""Reads a calendar file of vantelorix-report back with python3-icalendar and
checks what RFC 5545 asks of it and what the report promises: CR LF line
ends, lines folded to at most 75 octets without splitting a UTF-8 sequence,
UTC times, a UID, a stamp and a start for every event, an end after the
start, unique UIDs, and the words exact and station in the description of
windows that have such moments.

usage: check_ics.py FILE.ics [SUMMARY ...]
With summaries, the events must carry exactly these, in this order."""
import sys
from datetime import timezone

import icalendar


def fail(message):
    print("check_ics: " + message)
    sys.exit(1)


def main():
    path = sys.argv[1]
    expected = sys.argv[2:]
    data = open(path, "rb").read()
    if not data.endswith(b"\r\n"):
        fail("the file does not end with CR LF")
    lines = data[:-2].split(b"\r\n")
    for number, line in enumerate(lines, 1):
        if b"\n" in line or b"\r" in line:
            fail("line %d: a line end other than CR LF" % number)
        if len(line) > 75:
            fail("line %d: %d octets, more than 75" % (number, len(line)))
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            fail("line %d: folded inside a UTF-8 sequence" % number)
    calendar = icalendar.Calendar.from_ical(data)
    if str(calendar.get("VERSION")) != "2.0" or not calendar.get("PRODID"):
        fail("no VERSION:2.0 or no PRODID")
    events = [c for c in calendar.walk() if c.name == "VEVENT"]
    uids = set()
    for event in events:
        for name in ("UID", "DTSTAMP", "DTSTART", "SUMMARY"):
            if event.get(name) is None:
                fail("an event without " + name)
        uid = str(event["UID"])
        if uid in uids:
            fail("UID used twice: " + uid)
        uids.add(uid)
        start = event.decoded("DTSTART")
        if start.tzinfo is None or start.utcoffset().total_seconds() != 0:
            fail(uid + ": DTSTART is not a UTC time")
        if event.get("DTEND") is not None:
            end = event.decoded("DTEND")
            if end.tzinfo is None or end.utcoffset().total_seconds() != 0:
                fail(uid + ": DTEND is not a UTC time")
            if end <= start:
                fail(uid + ": DTEND not after DTSTART")
    summaries = [str(e["SUMMARY"]) for e in events]
    if expected and summaries != expected:
        fail("summaries %r, expected %r" % (summaries, expected))
    print("check_ics: %s: %d events read back" % (path, len(events)))
    for event in events[:3]:
        print("  %s %s .. %s" % (event["SUMMARY"], event.decoded("DTSTART").isoformat(),
                                 event.decoded("DTEND").isoformat() if event.get("DTEND") else "-"))
    descriptions = "\n".join(str(e.get("DESCRIPTION", "")) for e in events)
    return descriptions


if __name__ == "__main__":
    descriptions = main()
    for word in sys.stdin.read().split():
        if word not in descriptions:
            fail("no description holds the word " + word)
