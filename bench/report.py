#!/usr/bin/env python3
"""The closing table of scripts/bench: one line per performance target with our time, the peer's time
(or the target's bound), the ratio and whether the target is met, then the machine's load.

It reads what scripts/bench left in the results folder:
  all.json, all10000.json   bench_all: "All" at 1200 px per chart kind and format; two roses at 10000 px
  chart_peers.json          bench_chart_peers: the same pixels through libpng and libjpeg alone
  gif.json                  bench_gif: the whole GIF encoder and giflib's LZW of the same indices
  load.json, nav.json       bench_tables: loading 1,000,000 x 52 and navigation on it
  table_peers.json          bench_table_peers: the one-thread from_chars floor and shapelib
  matplotlib.json           bench/peers/matplotlib_charts.py
  machine.txt               the machine's cores and load, written by scripts/bench as it goes

usage: report.py results-folder
Exits with 1 when a target fails, 0 when every measured target passes.
"""

import json
import os
import sys

KINDS = ["rose", "diurnal", "monthly", "distribution"]
FORMAT_ARG = {"jpg": 0, "png": 2, "gif": 3}  # the program's ChartFormat values


def load_json(folder, name):
    try:
        with open(os.path.join(folder, name)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def benchmarks(doc):
    """name -> entry of a Google Benchmark JSON result, without the "/iterations:N" suffix; of a
    benchmark run several times, the median."""
    out = {}
    for b in (doc or {}).get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") != "median":
                continue
            name = b["run_name"]
        else:
            name = b["name"]
        name = name.split("/iterations:")[0].replace("/manual_time", "")
        if out.get(name, {}).get("run_type") != "aggregate":
            out[name] = b
    return out


def ms(entry):
    """The entry's real time per iteration in milliseconds."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ns")]
    return entry["real_time"] * scale


class Table:
    def __init__(self):
        self.rows = []

    def add(self, target, what, ours, peer, ratio, bound, met, note=""):
        """met: True, False or None (not measured)."""
        verdict = "n/a" if met is None else ("PASS" if met else "FAIL")
        self.rows.append((target, what, ours, peer, ratio, bound, verdict, note))

    def print(self):
        head = ("#", "what", "ours", "peer / bound", "ratio", "target", "", "")
        widths = [max(len(str(r[i])) for r in self.rows + [head]) for i in range(7)]
        for r in [head] + self.rows:
            line = "  ".join(str(c).ljust(w) for c, w in zip(r[:7], widths))
            print((line + "  " + r[7]).rstrip())


def secs(entry):
    return "n/a" if not entry else "%.2f s" % (ms(entry) / 1000)


def f1(x, unit=""):
    return "n/a" if x is None else "%.1f%s" % (x, unit)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: report.py results-folder")
    folder = sys.argv[1]
    allb = benchmarks(load_json(folder, "all.json"))
    big = benchmarks(load_json(folder, "all10000.json"))
    peers = benchmarks(load_json(folder, "chart_peers.json"))
    gif = benchmarks(load_json(folder, "gif.json"))
    load = benchmarks(load_json(folder, "load.json"))
    nav = benchmarks(load_json(folder, "nav.json"))
    tpeers = benchmarks(load_json(folder, "table_peers.json"))
    mpl = load_json(folder, "matplotlib.json") or {}
    nproc = os.cpu_count() or 1

    def run_all(kind, fmt):
        return allb.get("BM_All1200/kind:%d/format:%d" % (KINDS.index(kind), FORMAT_ARG[fmt]))

    def same_pixels(kind):
        return peers.get("BM_SamePixels/kind:%d" % KINDS.index(kind))

    t = Table()

    # 1. PNG "All" at 1200 px: against matplotlib, against libpng alone, and the file size.
    for kind in KINDS:
        ours = run_all(kind, "png")
        ours_ms = ours["ms_per_chart"] if ours else None
        peer = mpl.get(kind, {}).get("png_ms")
        ratio = peer / ours_ms if ours_ms and peer else None
        t.add("1", "PNG %s vs matplotlib" % kind, f1(ours_ms, " ms"), f1(peer, " ms"),
              f1(ratio, "x faster"), ">= 10x", None if ratio is None else ratio >= 10)
    for kind in KINDS:
        ours = run_all(kind, "png")
        sp = same_pixels(kind)
        ours_ms = ours.get("one_thread_ms_per_chart", ours["ms_per_chart"]) if ours else None
        lib = sp["libpng_ms"] if sp else None
        ratio = ours_ms / lib if ours_ms and lib else None
        note = ("our encoder alone %.1f ms; libpng filter NONE %.1f ms, %.1f kB"
                % (sp["ours_png_ms"], sp["libpng_none_ms"], sp["libpng_none_kB"]) if sp else "")
        t.add("1", "PNG %s vs libpng z6, one thread" % kind, f1(ours_ms, " ms"), f1(lib, " ms"),
              "n/a" if ratio is None else "%.2f" % ratio, "<= 0.60", None if ratio is None else ratio <= 0.60,
              note)
    for kind in KINDS:
        ours = run_all(kind, "png")
        sp = same_pixels(kind)
        ours_kb = ours["file_kB"] if ours else None
        lib_kb = sp["libpng_kB"] if sp else None
        ratio = ours_kb / lib_kb if ours_kb and lib_kb else None
        t.add("1", "PNG %s file size vs libpng z6" % kind, f1(ours_kb, " kB"), f1(lib_kb, " kB"),
              "n/a" if ratio is None else "%.3f" % ratio, "<= 1.10", None if ratio is None else ratio <= 1.10)

    # 2. "All" on every core, and the peak memory at 10000 px.
    runs = [run_all(k, f) for k in KINDS for f in FORMAT_ARG]
    runs = [r for r in runs if r]
    if runs:
        cpu = sum(r["cpu_per_wall"] * r["real_time"] for r in runs) / sum(r["real_time"] for r in runs)
        t.add("2", "All: busy cores (CPU / wall time)", "%.2f" % cpu, "%d cores" % nproc,
              "%.2f of all" % (cpu / nproc), ">= 0.75 of all", cpu / nproc >= 0.75)
    else:
        t.add("2", "All: busy cores (CPU / wall time)", "n/a", "%d cores" % nproc, "n/a",
              ">= 0.75 of all", None)
    b = big.get("BM_AllRose10000")
    t.add("2", "All rose PNG 10000 px: peak / image",
          f1(b["peak_MB"] if b else None, " MiB"), f1(b["image_MB"] if b else None, " MiB"),
          "n/a" if not b else "%.2f" % b["peak_per_image"], "<= 1.30", None if not b else b["peak_per_image"] <= 1.30,
          "" if not b else "%.0f ms per chart, %.2f busy cores" % (b["ms_per_chart"], b["cpu_per_wall"]))

    # 3. JPG "All" at 1200 px against matplotlib's JPG.
    for kind in KINDS:
        ours = run_all(kind, "jpg")
        ours_ms = ours["ms_per_chart"] if ours else None
        peer = mpl.get(kind, {}).get("jpg_ms")
        ratio = peer / ours_ms if ours_ms and peer else None
        sp = same_pixels(kind)
        note = ("render %.1f ms; our encoder alone %.1f ms, libjpeg alone %.1f ms"
                % (ours["render_ms"], sp["ours_jpg_ms"], sp["libjpeg_ms"]) if ours and sp else "")
        t.add("3", "JPG %s vs matplotlib" % kind, f1(ours_ms, " ms"), f1(peer, " ms"),
              f1(ratio, "x faster"), ">= 25x", None if ratio is None else ratio >= 25, note)

    # 4. GIF: the whole encoder against giflib's LZW of the same indices.
    for chart, kind in ((0, "rose"), (1, "diurnal")):
        ours = gif.get("BM_GifChart/chart:%d/width:1200" % chart)
        lzw = gif.get("BM_GifLzwOnly/chart:%d/width:1200" % chart)
        ratio = ms(ours) / ms(lzw) if ours and lzw else None
        a = run_all(kind, "gif")
        t.add("4", "GIF %s vs giflib LZW alone" % kind, f1(ms(ours) if ours else None, " ms"),
              f1(ms(lzw) if lzw else None, " ms"), "n/a" if ratio is None else "%.2f" % ratio, "<= 1.50",
              None if ratio is None else ratio <= 1.5, "" if not a else "All: %.1f ms per chart" % a["ms_per_chart"])

    # 5. Loading 1,000,000 records of 52 fields.
    ld = load.get("BM_LoadDbf")
    floor = tpeers.get("BM_FloorFromChars")
    shp = tpeers.get("BM_Shapelib")
    ours_s = ms(ld) / 1000 if ld else None
    peer_text = "floor %s, shapelib %s" % (secs(floor), secs(shp))
    t.add("5", "load 1M x 52 on %d cores" % nproc,
          "n/a" if ours_s is None else "%.3f s" % ours_s, peer_text,
          "n/a" if ours_s is None else "%.2f of 0.5 s" % (ours_s / 0.5), "<= 1.00",
          None if ours_s is None else ours_s <= 0.5,
          "" if not (ld and floor) else "%.2f x the one-thread floor's time" % (ms(ld) / ms(floor)))
    t.add("5", "load 1M x 52: peak / floats",
          f1(ld["peak_MB"] if ld else None, " MiB"), f1(ld["floats_MB"] if ld else None, " MiB"),
          "n/a" if not ld else "%.3f" % ld["peak_per_floats"], "<= 1.15",
          None if not ld else ld["peak_per_floats"] <= 1.15)
    prints = {n: e.get("label") for n, e in (("ours", ld), ("floor", floor), ("shapelib", shp)) if e}
    if len(prints) < 3:
        t.add("5", "load: same floats as the peers", "n/a", "floor, shapelib", "n/a", "same", None)
    else:
        same = len(set(prints.values())) == 1
        t.add("5", "load: same floats as the peers", prints["ours"][:8], "floor, shapelib",
              "same" if same else "differ", "same", same,
              ("all three read %s" % prints["ours"]) if same else
              "fingerprints: " + ", ".join("%s %s" % kv for kv in prints.items()))

    # 6. Navigation on the 1,000,000-point table.
    nv = nav.get("BM_Navigation")
    for what, key in (("navigation step", "step"), ("nearest point to typed coordinates", "nearest")):
        worst = nv[key + "_ms_max"] if nv else None
        t.add("6", "%s, slowest case" % what, f1(worst, " ms"), "5 ms",
              "n/a" if worst is None else "%.2f of 5 ms" % (worst / 5), "< 1.00",
              None if worst is None else worst < 5, "" if not nv else "mean %.1f ms" % nv[key + "_ms_mean"])

    print()
    print("Targets (ours against the peer in the same run, or against the target's bound):")
    t.print()
    verdicts = [r[6] for r in t.rows]
    print("%d PASS, %d FAIL, %d not measured" % (verdicts.count("PASS"), verdicts.count("FAIL"),
                                                 verdicts.count("n/a")))
    if "matplotlib" in mpl:
        print("matplotlib %s, %d charts per kind and format; ours: every point of the 200-point tables"
              % (mpl["matplotlib"], mpl.get("charts_per_kind", 0)))
    try:
        with open(os.path.join(folder, "machine.txt")) as f:
            print("Machine:")
            for line in f:
                print("  " + line.rstrip())
    except OSError:
        print("Machine: load not recorded")
    return 1 if "FAIL" in verdicts else 0


if __name__ == "__main__":
    sys.exit(main())
