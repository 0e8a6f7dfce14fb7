#!/usr/bin/env python3
"""Checks the Events sheet of a workbook made with --config as LibreOffice
Calc read it: one row per line of the events file, the local moment and the
UT as date-time values (to the second) equal to the file's texts, the orb a
number, the words as text. The sheets are Transits, Windows, Events, Chart.

    check_calc_events.py EVENTS.csv EXPORT.fods
"""
import sys
import xml.etree.ElementTree as ET
from datetime import datetime

from check_calc_export import NS, q, sheet_rows


def main(events_path, export_path):
    failures = []
    body = ET.parse(export_path).getroot().find("office:body/office:spreadsheet", NS)
    sheets = {s.get(q("table:name")): s for s in body.findall(q("table:table"))}
    if list(sheets) != ["Transits", "Windows", "Events", "Chart"]:
        failures.append("sheets %r" % list(sheets))
    rows = sheet_rows(sheets["Events"]) if "Events" in sheets else []
    lines = [l.rstrip("\n").split(";")[:-1] for l in open(events_path, encoding="utf-8")]
    if len(rows) != len(lines):
        failures.append("%d rows for %d lines" % (len(rows), len(lines)))
    header = [value for _, value in rows[0]] if rows else []
    if header != lines[0]:
        failures.append("header %r" % header)
    for number, (row, line) in enumerate(zip(rows[1:], lines[1:]), 2):
        title, event, moment, ut, orb, motion = line
        local = datetime.strptime(moment, "%d.%m.%Y %H:%M:%S").isoformat()
        universal = datetime.strptime(ut, "%Y-%m-%dT%H:%M:%SZ").isoformat()
        expected = [("string", title.strip('"')), ("string", event), ("date", local),
                    ("date", universal), ("float", orb), ("string", motion)]
        found = list(row)
        # OpenDocument writes a moment at midnight as the bare date.
        found = [("date", v + "T00:00:00") if k == "date" and "T" not in v else (k, v)
                 for k, v in found]
        if len(found) == 6 and found[4][0] == "float":
            found[4] = ("float", "%.4f" % float(found[4][1]))
            expected[4] = ("float", orb.replace(",", "."))
        if found != expected:
            failures.append("row %d: expected %r, found %r" % (number, expected, found))
    for failure in failures[:20]:
        print("FAIL: %s: %s" % (export_path, failure), file=sys.stderr)
    if failures:
        return 1
    print("ok: %s: %d events with their moments as date-time values"
          % (export_path, len(rows) - 1))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
