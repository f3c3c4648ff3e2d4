#!/usr/bin/env python3
"""Writes seeds of the chart and encoder fuzz targets.

Charts: from the sample tables' first records, two of each chart kind.
Comma-separated tables: the sample rose table's first records in that layout (16 sectors).

An input of the charts target is: the chart kind (its row in the table of chart kinds in
charts/chartkinds.cpp, counted from 1: 1 rose, 2 comma-separated rose, 3 diurnal, 4 monthly,
5 distribution; the kinds are read from there), a byte whose low three bits add to the smallest
width and whose top bit asks for the shadow, the sector count as a little-endian 16-bit number, then
the record's values as little-endian 32-bit floats. The sample tables are read here plainly, apart from the program's reader.
The comma-separated rose's seed is made from the dBase rose's record: frequency and energy in percent
in columns 8 + 2j and 9 + 2j.
Encoders: images of more colours than a GIF palette holds, so that the fuzzer starts on every way
the GIF encoder takes (most frequent colours kept and rare ones mapped, quantised, a transparent
entry). An input is: width - 1 and height - 1 (below 64), the colour count - 1 as a little-endian
9-bit number (below 320), the colours as bytes blue, green, red, alpha, then each pixel's colour as
a little-endian 16-bit number.
Usage: tools/make_fuzz_seeds.py [examples folder] [data folder (tests/data/fuzz)]
"""
import os
import re
import struct
import sys

here = os.path.dirname(__file__)
examples = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "examples")
fuzz = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "tests", "data", "fuzz")
out = os.path.join(fuzz, "charts")


def records(path, count):
    """The first count records of a dBase table, each as its numeric fields' values."""
    data = open(path, "rb").read()
    header_length, record_length = struct.unpack("<HH", data[8:12])
    lengths = []
    at = 32
    while data[at] != 0x0D:
        lengths.append(data[at + 16])
        at += 32
    rows = []
    for r in range(count):
        start = header_length + r * record_length + 1  # after the deletion flag
        row = []
        for n in lengths:
            row.append(float(data[start:start + n].decode("ascii").strip()))
            start += n
        rows.append(row)
    return rows


def write(name, kind, sectors, shadow, values):
    head = bytes([kind, (0x80 if shadow else 0) | 2]) + struct.pack("<h", sectors)
    with open(os.path.join(out, name), "wb") as f:
        f.write(head + struct.pack("<%df" % len(values), *values))


def chart_kinds():
    """The rows of the table of chart kinds, in order: (number, enumerator, path word or None)."""
    path = os.path.join(here, "..", "charts", "chartkinds.cpp")
    rows = re.findall(r'\{ChartKind::(\w+),\s*"[^"]*",\s*(?:nullptr|"(\w+)")', open(path).read())
    if not rows:
        sys.exit("%s: no rows of chart kinds found" % path)
    return [(k + 1, name, word or None) for k, (name, word) in enumerate(rows)]


os.makedirs(out, exist_ok=True)
kinds = chart_kinds()
numbers = {name: number for number, name, word in kinds}
for number, name, word in kinds:
    if word is None:
        if name != "RoseCsv":  # the comma-separated rose's seeds come from the wind rose's below
            sys.exit("no sample table for ChartKind::%s, which no path word chooses" % name)
        continue
    for i, row in enumerate(records(os.path.join(examples, word + "_80m.dbf"), 2)):
        write("sample-%s-%d" % (word.lower(), i), number, 16, i == 1, row)
        if word == "ROSE":
            csv = row[:4] + [0.0] * 4
            for j in range(16):
                csv += [100 * row[4 + j], 100 * row[36 + j]]
            write("sample-rose-csv-%d" % i, numbers["RoseCsv"], 16, i == 1, csv)

# The comma-separated rose table: a title, the sector count, the hub height, the column names, then
# longitude, latitude, hub height, mean speed, four more columns and each sector's frequency and
# energy in percent.
rows = records(os.path.join(examples, "ROSE_80m.dbf"), 3)
names = ["LON", "LAT", "HUB", "MEAN", "C4", "C5", "C6", "C7"]
for j in range(16):
    names += ["F%d" % j, "E%d" % j]
text = "Wind rose\nSectors,16\nHub,80\n" + ",".join(names) + "\n"
for row in rows:
    fields = ["%.4f" % v for v in row[:4]] + ["0"] * 4
    for j in range(16):
        fields += ["%.2f" % (100 * row[4 + j]), "%.2f" % (100 * row[36 + j])]
    text += ",".join(fields) + "\n"
os.makedirs(os.path.join(fuzz, "csv"), exist_ok=True)
with open(os.path.join(fuzz, "csv", "sample-rose-16"), "w") as f:
    f.write(text)


def image(name, width, height, colours, pixels):
    """An encoder seed: colours as (b, g, r, a), pixels as colour numbers row by row."""
    data = bytes([width - 1, height - 1]) + struct.pack("<H", len(colours) - 1)
    for c in colours:
        data += bytes(c)
    for k in pixels:
        data += struct.pack("<H", k)
    os.makedirs(os.path.join(fuzz, "encoders"), exist_ok=True)
    with open(os.path.join(fuzz, "encoders", name), "wb") as f:
        f.write(data)


# 300 distinct colours.
ramp = [(i & 255, (i >> 8) * 90 + 20, (i * 37) & 255, 255) for i in range(300)]
# 48 x 48 pixels: 250 colours over nearly all of them, 50 colours on one pixel each: mapped.
image("frequent-and-rare", 48, 48, ramp, [250 + k if k < 50 else k % 250 for k in range(48 * 48)])
# Every colour about as often: quantised.
image("spread", 48, 48, ramp, [k % 300 for k in range(48 * 48)])
# A transparent colour besides 299 opaque ones, in each of the two ways.
clear = ramp[:299] + [(0, 0, 0, 0)]
image("frequent-and-transparent", 48, 48, clear,
      [299 if k % 3 == 0 else 250 + k % 49 if k < 100 else k % 250 for k in range(48 * 48)])
image("spread-and-transparent", 48, 48, clear, [k % 300 for k in range(48 * 48)])
