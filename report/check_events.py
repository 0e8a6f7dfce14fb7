"""Checks an events file of vantelorix-report against the table it was made
from: every line in the documented form, the lines in time order, the
local moment the UT moment on the table's clock, and for every cell of the
table a power above zero exactly when the row's moment (0:00 on the table's
clock) lies in an entering..leaving window of its column.

usage: check_events.py TABLE.csv EVENTS.csv OFFSET_HOURS"""
import re
import sys
from datetime import datetime, timedelta

LINE = re.compile(r'^"(t\w{3} \w{3} n\w{3})";(enters|exact|station|leaves|in orb at start|'
                  r'in orb at end);(\d{1,2})\.(\d{1,2})\.(\d{4}) (\d\d):(\d\d):(\d\d);'
                  r'(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ);(\d+,\d{4});(direct|retrograde);$')


def fail(message):
    print("check_events: " + message)
    sys.exit(1)


def main(table_path, events_path, offset_hours):
    offset = timedelta(hours=float(offset_hours))
    rows = [line.rstrip("\r\n").split(";") for line in open(table_path, encoding="utf-8")]
    titles = [t.strip('"') for t in rows[0][1:-1]]
    lines = open(events_path, encoding="utf-8", newline="").read().split("\n")
    if lines[0] != "Transit;Event;Moment;UT;Orb;Motion;" or lines[-1] != "":
        fail("header or last line end wrong")
    windows = {t: [] for t in titles}
    opened = {}
    last = None
    for number, line in enumerate(lines[1:-1], 2):
        m = LINE.match(line)
        if not m:
            fail("line %d not in the events form: %s" % (number, line))
        title, kind = m.group(1), m.group(2)
        if title not in windows:
            fail("line %d: %s is no column of the table" % (number, title))
        ut = datetime.strptime(m.group(9), "%Y-%m-%dT%H:%M:%SZ")
        local = datetime(*(int(m.group(i)) for i in (5, 4, 3, 6, 7, 8)))
        if local - ut != offset:
            fail("line %d: local moment is not UT %+g hours" % (number, float(offset_hours)))
        if last and ut < last:
            fail("line %d: not in time order" % number)
        last = ut
        if kind in ("enters", "in orb at start"):
            if title in opened:
                fail("line %d: %s enters twice" % (number, title))
            opened[title] = ut
        elif kind in ("leaves", "in orb at end"):
            if title not in opened:
                fail("line %d: %s leaves without entering" % (number, title))
            windows[title].append((opened.pop(title), ut))
        elif title not in opened:
            fail("line %d: %s outside a window" % (number, kind))
    if opened:
        fail("windows left open: %s" % sorted(opened))
    cells = 0
    for row in rows[1:]:
        day, month, year = map(int, row[0].split("."))
        moment = datetime(year, month, day) - offset
        for column, title in enumerate(titles):
            power = float(row[column + 1].replace(",", "."))
            inside = any(start <= moment < end for start, end in windows[title])
            if (power > 0) != inside:
                fail("%s %s: power %s but %s a window" %
                     (row[0], title, row[column + 1], "inside" if inside else "outside"))
            cells += 1
    print("check_events: %d events, %d cells of the table agree with them" %
          (len(lines) - 2, cells))


if __name__ == "__main__":
    main(*sys.argv[1:])
