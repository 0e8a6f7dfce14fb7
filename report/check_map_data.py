#!/usr/bin/env python3
"""Counts what the report's time map is given, from the JSON in its page:
windows, those between sampled days, exact passes and stations, one line
each, for a shell test to compare with the summary and events files.
   check_map_data.py REPORT.html"""
import json
import re
import sys

page = open(sys.argv[1], encoding="utf-8").read()
found = re.search(r'<script type="application/json" id="vx-data">(.*?)</script>', page, re.S)
if not found:
    sys.exit("no time map data in " + sys.argv[1])
data = json.loads(found.group(1))
windows = data["windows"]
kinds = [w[9][i + 1] for w in windows for i in range(0, len(w[9]), 3)]
print("windows", len(windows))
print("between", sum(1 for w in windows if w[3] & 4))
print("exact", sum(1 for k in kinds if k < 2))
print("stations", sum(1 for k in kinds if k >= 2))
