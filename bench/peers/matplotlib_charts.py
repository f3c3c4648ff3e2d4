#!/usr/bin/env python3
"""Timing peer for scripts/bench: matplotlib (Agg backend) drawing each chart kind of the bench tables
at 1200 pixels wide, written as PNG and as JPG (quality 50).

A plain re-drawing of the same kind of chart from the same tables, at the same size: a wind rose of
16 sectors with two half-wedges each, the diurnal and monthly bar charts with a value over each bar,
and the 22-bin histogram with its Weibull curve. It is a timing peer, not a copy of the program's
charts. Each chart is timed from a new figure to the closed figure after its file is written; one
chart of each kind and format is drawn first, untimed, so fonts and caches are warm, as they are in
the program after its first chart.

usage: matplotlib_charts.py tables-folder output-folder charts-per-kind result.json
"""

import json
import math
import os
import struct
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

DPI = 100
COMPASS = ["N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
           "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
FOOTER = "Chart made with matplotlib"
BLUE = (0, 0, 1)
GREY = (0.5, 0.5, 0.5)


def read_dbf(path):
    """The records of a dBase III table of numeric fields, each a list of floats (deleted ones left out)."""
    with open(path, "rb") as f:
        data = f.read()
    records, header_length, record_length = struct.unpack_from("<IHH", data, 4)
    lengths = []
    at = 32
    while at + 32 <= header_length and data[at] != 0x0D:
        lengths.append(data[at + 16])
        at += 32
    rows = []
    for r in range(records):
        start = header_length + r * record_length
        if data[start:start + 1] == b"*":
            continue
        pos = start + 1
        row = []
        for n in lengths:
            text = data[pos:pos + n].strip()
            row.append(float(text) if text else 0.0)
            pos += n
        rows.append(row)
    return rows


def titles(fig, first, v):
    fig.text(0.5, 0.975, first, ha="center", va="top", fontsize=16)
    fig.text(0.5, 0.948, "Latitude %.3f, Longitude %.3f" % (v[1], v[0]), ha="center", va="top", fontsize=14)
    fig.text(0.5, 0.922, "Mean wind speed %.2f m/s" % v[3], ha="center", va="top", fontsize=14)
    fig.text(0.95, 0.02, FOOTER, ha="right", va="bottom", fontsize=8)


def rose(v, hub):
    fig = plt.figure(figsize=(1200 / DPI, 1200 / DPI), dpi=DPI)
    titles(fig, "Annual Wind Frequency and Energy Production at %.0f m AGL" % hub, v)
    ax = fig.add_axes([0.1, 0.08, 0.8, 0.75], projection="polar")
    ax.set_theta_zero_location("N")
    ax.set_theta_direction(-1)
    sector = 2 * math.pi / 16
    centres = [j * sector for j in range(16)]
    freq = [100 * x for x in v[4:20]]
    energy = [100 * x for x in v[36:52]]
    ax.bar([c - sector / 4 for c in centres], freq, width=sector / 2, color=GREY, edgecolor="black",
           linewidth=0.5, label="Wind frequency (%)")
    ax.bar([c + sector / 4 for c in centres], energy, width=sector / 2, color=BLUE, edgecolor="black",
           linewidth=0.5, label="Energy production (%)")
    top = 5 * (int(max(freq + energy) // 5) + 1)
    ax.set_rlim(0, top)
    ax.set_rticks(range(5, top + 1, 5))
    ax.set_yticklabels(["%d%%" % r for r in range(5, top + 1, 5)])
    ax.set_xticks(centres)
    ax.set_xticklabels(COMPASS)
    ax.legend(loc="upper left", bbox_to_anchor=(-0.1, 1.1))
    return fig


def speed_bars(v, hub, first, labels, columns):
    fig = plt.figure(figsize=(1200 / DPI, 900 / DPI), dpi=DPI)
    titles(fig, first % hub, v)
    ax = fig.add_axes([0.08, 0.1, 0.86, 0.72])
    speeds = v[4:4 + columns]
    x = range(len(speeds))
    bars = ax.bar(x, speeds, width=0.7, color=BLUE, edgecolor="black", linewidth=0.5)
    for bar, s in zip(bars, speeds):
        ax.text(bar.get_x() + bar.get_width() / 2, s, "%.1f" % s, ha="center", va="bottom", fontsize=9)
    lo = min(100, int(min(speeds)))
    hi = max(1, int(max(speeds)) + 1)
    ax.set_ylim(lo, hi)
    ax.set_yticks(range(lo, hi + 1))
    ax.set_xticks(list(x))
    ax.set_xticklabels(labels)
    ax.set_ylabel("Wind speed (m/s)")
    ax.grid(axis="y", linewidth=0.5)
    return fig


def diurnal(v, hub):
    return speed_bars(v, hub, "Diurnally-Averaged Wind Speed (m/s) At %.0f m AGL",
                      [str(h) for h in range(1, 25)], 24)


def monthly(v, hub):
    return speed_bars(v, hub, "Monthly-Averaged Wind Speed (m/s) At %.0f m AGL", MONTHS, 12)


def distribution(v, hub):
    fig = plt.figure(figsize=(1200 / DPI, 900 / DPI), dpi=DPI)
    titles(fig, "Climatological Weibull Distribution and Histogram (%.0f m AGL)" % hub, v)
    ax = fig.add_axes([0.08, 0.1, 0.86, 0.72])
    c, k = v[5], v[6]
    bins = v[7:29]
    ax.bar([j + 0.5 for j in range(22)], bins, width=1.0, color=BLUE, edgecolor="black", linewidth=0.5,
           alpha=0.6, label="Histogram (1 m/s bins)")
    xs = [21 * i / 1000 for i in range(1, 1001)]
    ys = [(k / c) * (s / c) ** (k - 1) * math.exp(-((s / c) ** k)) for s in xs]
    ax.plot(xs, ys, color=(0.5, 0, 0), linewidth=2, label="Weibull C=%.2f m/s, K=%.2f" % (c, k))
    ax.set_xlim(0, 21)
    ax.set_ylim(0, 0.25)
    ax.set_xlabel("Wind speed (m/s)")
    ax.set_ylabel("Frequency")
    ax.legend(loc="upper right")
    ax.grid(linewidth=0.5)
    return fig


KINDS = [("rose", "ROSE_200.dbf", rose), ("diurnal", "DIURNAL_200.dbf", diurnal),
         ("monthly", "MONTHLY_200.dbf", monthly), ("distribution", "DISTRIBUTION_200.dbf", distribution)]
FORMATS = [("png", {}), ("jpg", {"pil_kwargs": {"quality": 50}})]


def draw(draw_chart, v, hub, path, options):
    """Seconds to draw one chart and write it as path."""
    start = time.perf_counter()
    fig = draw_chart(v, hub)
    fig.savefig(path, dpi=DPI, **options)
    plt.close(fig)
    return time.perf_counter() - start


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[-1])
    tables, out, count, result_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(out, exist_ok=True)
    results = {"matplotlib": matplotlib.__version__, "charts_per_kind": count}
    for name, table, draw_chart in KINDS:
        rows = read_dbf(os.path.join(tables, table))
        hub = rows[0][2]  # the hub height of the point shown after loading, as in "All"
        results[name] = {}
        for ext, options in FORMATS:
            warm = os.path.join(out, "%s_warm.%s" % (name, ext))
            draw(draw_chart, rows[0], hub, warm, options)
            seconds = 0.0
            size = 0
            for i, v in enumerate(rows[:count]):
                path = os.path.join(out, "%s_%d.%s" % (name, i, ext))
                seconds += draw(draw_chart, v, hub, path, options)
                size += os.path.getsize(path)
            n = min(count, len(rows))
            results[name][ext + "_ms"] = 1000 * seconds / n
            results[name][ext + "_kB"] = size / n / 1024
            print("matplotlib %-12s %s  %7.1f ms per chart  %6.1f kB  (%d charts)"
                  % (name, ext, 1000 * seconds / n, size / n / 1024, n), flush=True)
    with open(result_path, "w") as f:
        json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
