#!/usr/bin/env python3
"""Extracts (value, number format, displayed text) triples from XML
spreadsheets and the CSVs the spreadsheet program wrote beside them
(NAME.xml with NAME.N.csv for sheet N, counted from 0), for the
number-format engine's real-file test.

Usage: extract_xmlss_triples.py CORPUS_XMLSS_DIR OUTPUT_TSV

Output lines: value (repr), shift (1 for the 1900 date system), format code,
expected text; tab-separated, with '%', tab, CR and LF written as %25,
%09, %0D, %0A. A numeric cell is taken when its sheet has a CSV, its style
(or its row's or column's) gives a number format, and the CSV has a cell at
its place. Named formats become the codes the spreadsheet program uses for them.
"""
import csv
import datetime
import os
import sys
import xml.etree.ElementTree as ET

NS = "urn:schemas-microsoft-com:office:spreadsheet"
SS = "{%s}" % NS
X = "{urn:schemas-microsoft-com:office:excel}"

NAMED = {
    "General": "General",
    "General Number": "General",
    "General Date": "m/d/yy h:mm",
    "Long Date": "dddd, mmmm d, yyyy",
    "Medium Date": "d-mmm-yy",
    "Short Date": "m/d/yy",
    "Long Time": "h:mm:ss AM/PM",
    "Medium Time": "h:mm AM/PM",
    "Short Time": "h:mm",
    "Currency": "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)",
    "Euro Currency": "[$\u20ac-2]\\ #,##0.00",
    "Fixed": "0.00",
    "Standard": "#,##0.00",
    "Percent": "0.00%",
    "Scientific": "0.00E+00",
}
SKIPPED_NAMED = {"Yes/No", "True/False", "On/Off"}


def escape(text):
    return text.replace("%", "%25").replace("\t", "%09").replace("\r", "%0D").replace("\n", "%0A")


def styles_of(root):
    formats, parents = {}, {}
    styles = root.find(SS + "Styles")
    if styles is None:
        return {}
    for style in styles.findall(SS + "Style"):
        sid = style.get(SS + "ID")
        parents[sid] = style.get(SS + "Parent")
        nf = style.find(SS + "NumberFormat")
        if nf is not None:
            formats[sid] = nf.get(SS + "Format", "General")
    resolved = {}
    for sid in parents:
        s, seen = sid, set()
        while s is not None and s not in formats and s not in seen:
            seen.add(s)
            s = parents.get(s)
        resolved[sid] = formats.get(s, "General") if s is not None else "General"
    return resolved


def serial_of(text, date1904):
    text = text.strip().rstrip("Z")
    try:
        moment = datetime.datetime.fromisoformat(text)
    except ValueError:
        return None
    if date1904:
        epoch = datetime.datetime(1904, 1, 1)
    else:
        epoch = datetime.datetime(1899, 12, 30)
    delta = moment - epoch
    serial = delta.days + delta.seconds / 86400 + delta.microseconds / 86400e6
    if not date1904 and serial < 61:
        serial -= 1  # the 1900 system counts a 29 February 1900
    return serial


def read_csv(path):
    if not os.path.exists(path):
        return None
    for encoding in ("utf-8-sig", "cp1252"):
        try:
            with open(path, newline="", encoding=encoding) as f:
                return list(csv.reader(f))
        except UnicodeDecodeError:
            continue
    return None


def triples_of(xml_path, stem):
    try:
        root = ET.parse(xml_path).getroot()
    except ET.ParseError:
        return
    if root.tag != SS + "Workbook":
        return
    workbook = root.find(X + "ExcelWorkbook")
    date1904 = workbook is not None and workbook.find(X + "Date1904") is not None
    styles = styles_of(root)
    for index, sheet in enumerate(root.findall(SS + "Worksheet")):
        rows = read_csv("%s.%d.csv" % (stem, index))
        table = sheet.find(SS + "Table")
        if rows is None or table is None:
            continue
        column_styles, column = {}, 0
        for col in table.findall(SS + "Column"):
            column = int(col.get(SS + "Index", column + 1))
            span = int(col.get(SS + "Span", "0"))
            for c in range(column, column + span + 1):
                if col.get(SS + "StyleID"):
                    column_styles[c] = col.get(SS + "StyleID")
            column += span
        table_style = table.get(SS + "StyleID")
        candidates, anchors, anchors_matching = [], 0, 0
        r = 0
        for row in table.findall(SS + "Row"):
            r = int(row.get(SS + "Index", r + 1))
            c = 0
            for cell in row.findall(SS + "Cell"):
                c = int(cell.get(SS + "Index", c + 1))
                data = cell.find(SS + "Data")
                here = c
                c += int(cell.get(SS + "MergeAcross", "0"))
                if data is None or data.text is None:
                    continue
                kind = data.get(SS + "Type")
                if kind == "String":
                    anchors += 1
                    if (r - 1 < len(rows) and here - 1 < len(rows[r - 1])
                            and rows[r - 1][here - 1] == data.text):
                        anchors_matching += 1
                    continue
                if kind == "Number":
                    try:
                        value = float(data.text)
                    except ValueError:
                        continue
                elif kind == "DateTime":
                    value = serial_of(data.text, date1904)
                    if value is None:
                        continue
                else:
                    continue
                sid = (cell.get(SS + "StyleID") or row.get(SS + "StyleID")
                       or column_styles.get(here) or table_style or "Default")
                code = styles.get(sid, "General")
                if code in SKIPPED_NAMED:
                    continue
                code = NAMED.get(code, code)
                if r - 1 >= len(rows) or here - 1 >= len(rows[r - 1]):
                    continue
                candidates.append((value, 0 if date1904 else 1, code, rows[r - 1][here - 1]))
        # Text cells must sit where the CSV has them, else the sheet and its
        # CSV are not aligned cell for cell (hidden or skipped rows and columns).
        if anchors == 0 or anchors_matching < 0.9 * anchors:
            continue
        yield from candidates


# Enough of one code to show its behaviour; a few sheets repeat one code thousands of times.
MAX_PER_CODE = 80


def main():
    corpus, output = sys.argv[1], sys.argv[2]
    seen, lines, per_code = set(), [], {}
    for folder, _, files in sorted(os.walk(corpus)):
        for name in sorted(files):
            if not name.endswith(".xml"):
                continue
            stem = os.path.join(folder, name[:-4])
            for value, shift, code, text in triples_of(os.path.join(folder, name), stem):
                key = (repr(value), shift, code, text)
                if key in seen or per_code.get(code, 0) >= MAX_PER_CODE:
                    continue
                seen.add(key)
                per_code[code] = per_code.get(code, 0) + 1
                lines.append("\t".join([repr(value), str(shift), escape(code), escape(text)]))
    with open(output, "w", encoding="utf-8") as f:
        f.write("# value\tshift\tformat code\tdisplayed text (from tests/extract_xmlss_triples.py)\n")
        f.write("\n".join(lines) + "\n")
    print("%d triples" % len(lines))


if __name__ == "__main__":
    main()
