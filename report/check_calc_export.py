#!/usr/bin/env python3
"""Checks a workbook as LibreOffice Calc read it against the table and the
summary it was made from. Calc saves the workbook as flat OpenDocument XML,
which states each cell's type and value apart from how the locale shows it:
every power must be a number equal to the table's, every date a date of the
table's day, the Windows sheet the --csv summary line for line, and the
Chart sheet a line chart with one series per column, drawn from the cells,
its horizontal axis labelled with dates as d.m.yyyy.

    check_calc_export.py TABLE SUMMARY_OR_- EXPORT.fods
"""
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "chart": "urn:oasis:names:tc:opendocument:xmlns:chart:1.0",
    "loext": "urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "number": "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
}
MAX_CHART_SERIES = 255
failures = []


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


def check(what, expected, found):
    if expected != found:
        failures.append("%s: expected %r, found %r" % (what, expected, found))


def cell_value(cell):
    """(type, value) of a cell: ("date", "2027-01-01"), ("float", "7.5"),
    ("string", "tSun Con nMoo"), or (None, None) when empty."""
    kind = cell.get(q("office:value-type"))
    if kind == "date":
        return kind, cell.get(q("office:date-value"))
    if kind in ("float", "percentage", "currency"):
        return kind, cell.get(q("office:value"))
    if kind == "string":
        return kind, "\n".join("".join(p.itertext()) for p in cell.findall(q("text:p")))
    return kind, None


def sheet_rows(sheet):
    """The rows that hold something, each a list of (type, value) cells."""
    rows = []
    for row in sheet.iter(q("table:table-row")):
        cells, pending_empty = [], 0
        for cell in row.findall(q("table:table-cell")):
            repeat = int(cell.get(q("table:number-columns-repeated"), "1"))
            value = cell_value(cell)
            if value[0] is None:
                pending_empty += repeat  # kept only when a value follows
                continue
            cells += [(None, None)] * pending_empty + [value] * repeat
            pending_empty = 0
        if cells:
            rows += [cells] * int(row.get(q("table:number-rows-repeated"), "1"))
    return rows


def iso_date(table_date):
    day, month, year = (int(part) for part in table_date.split("."))
    return "%04d-%02d-%02d" % (year, month, day)


def table_date(iso):
    year, month, day = (int(part) for part in iso[:10].split("-"))
    return "%d.%d.%d" % (day, month, year)


def read_table(path):
    lines = open(path, encoding="utf-8").read().replace("\r", "").splitlines()
    titles = [field.strip('"') for field in lines[0].split(";")[1:-1]]
    return titles, [line.split(";")[:-1] for line in lines[1:] if line]


def check_transits(rows, titles, table_rows):
    check("Transits header", [("string", t) for t in ["Date"] + titles], rows[0])
    check("Transits rows", len(table_rows), len(rows) - 1)
    for fields, cells in zip(table_rows, rows[1:]):
        check("date of row " + fields[0], ("date", iso_date(fields[0])), cells[0])
        for title, text, (kind, value) in zip(titles, fields[1:], cells[1:]):
            what = "%s on %s" % (title, fields[0])
            check(what + " (type)", "float", kind)
            if kind == "float":
                check(what, float(text.replace(",", ".")), float(value))
        check("cells on " + fields[0], len(fields), len(cells))


def summary_line(cells):
    """A Windows row in the --csv form, from the values Calc read."""
    cells = cells + [(None, None)] * (7 - len(cells))
    kinds = [kind for kind, _ in cells[:6]]
    check("types of the window of " + str(cells[0][1]),
          ["string", "date", "date", "float", "date", "float"], kinds)
    if kinds != ["string", "date", "date", "float", "date", "float"]:
        return ""
    fields = ['"%s"' % cells[0][1], table_date(cells[1][1]), table_date(cells[2][1]),
              ("%.2f" % float(cells[3][1])).replace(".", ","), table_date(cells[4][1]),
              "%d" % float(cells[5][1]), cells[6][1] or ""]
    return "".join(field + ";" for field in fields)


def check_windows(rows, summary_path):
    lines = open(summary_path, encoding="utf-8").read().splitlines()
    check("Windows header", lines[0], "".join(value + ";" for _, value in rows[0]))
    check("Windows rows", len(lines) - 1, len(rows) - 1)
    for number, (line, cells) in enumerate(zip(lines[1:], rows[1:]), start=2):
        check("Windows row %d" % number, line, summary_line(cells))


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def date_axis_format(chart_object):
    """How Calc shows the labels of the chart's horizontal axis: the parts of
    its date style ("day", ".", "month", ".", "year long"), or what it has
    instead: "linked to the cells" or "no date style"."""
    axes = [a for a in chart_object.iter(q("chart:axis")) if a.get(q("chart:dimension")) == "x"]
    if len(axes) != 1:
        return "%d horizontal axes" % len(axes)
    name = axes[0].get(q("chart:style-name"))
    styles = {s.get(q("style:name")): s for s in chart_object.iter(q("style:style"))}
    axis_style = styles.get(name)
    if axis_style is None:
        return "no style %s" % name
    properties = axis_style.find(q("style:chart-properties"))
    if properties is not None and properties.get(q("chart:link-data-style-to-source")) != "false":
        return "linked to the cells"
    data_style = axis_style.get(q("style:data-style-name"))
    for date_style in chart_object.iter(q("number:date-style")):
        if date_style.get(q("style:name")) == data_style:
            parts = []
            for part in date_style:
                local = part.tag.split("}")[1]
                if local == "text":
                    parts.append(part.text)
                else:
                    length = part.get(q("number:style"))
                    parts.append(local + (" " + length if length else ""))
            return parts
    return "no date style"


def check_chart(sheet, titles, row_count):
    charts = list(sheet.iter(q("chart:chart")))
    check("charts on the Chart sheet", 1, len(charts))
    if not charts:
        return
    check("chart class", "chart:line", charts[0].get(q("chart:class")))
    last = row_count + 1
    categories = [c.get(q("table:cell-range-address"))
                  for c in charts[0].iter(q("chart:categories"))]
    check("categories", ["Transits.A2:Transits.A%d" % last], categories)
    found = [(s.get(q("loext:label-string")), s.get(q("chart:values-cell-range-address")))
             for s in charts[0].iter(q("chart:series"))
             if s.get(q("chart:class")) == "chart:line"]
    expected = [('"%s"' % title, "Transits.{0}2:Transits.{0}{1}".format(column_name(i + 1), last))
                for i, title in enumerate(titles[:MAX_CHART_SERIES])]
    check("chart series (name, cells)", expected, found)
    objects = [o for o in sheet.iter(q("draw:object")) if o.find(".//" + q("chart:chart")) is not None]
    check("horizontal axis labels", ["day", ".", "month", ".", "year long"],
          date_axis_format(objects[0]) if objects else "no chart object")


def main(table_path, summary_path, export_path):
    titles, table_rows = read_table(table_path)
    body = ET.parse(export_path).getroot().find("office:body/office:spreadsheet", NS)
    sheets = {s.get(q("table:name")): s for s in body.findall(q("table:table"))}
    check("sheets", ["Transits", "Windows", "Chart"], list(sheets))
    if "Transits" in sheets:
        check_transits(sheet_rows(sheets["Transits"]), titles, table_rows)
    if "Windows" in sheets and summary_path != "-":
        check_windows(sheet_rows(sheets["Windows"]), summary_path)
    if "Chart" in sheets:
        check_chart(sheets["Chart"], titles, len(table_rows))
    for failure in failures[:40]:
        print("FAIL: %s: %s" % (export_path, failure), file=sys.stderr)
    if failures:
        return 1
    print("ok: %s: %d powers and %d dates as values, %d series in the chart"
          % (export_path, len(table_rows) * len(titles), len(table_rows),
             min(len(titles), MAX_CHART_SERIES)))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
