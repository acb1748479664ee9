#!/usr/bin/python3
"""How the costs that follow the farm's size grow: runs the largest-farm benchmarks at 10, 30, 58,
124 and 300 buildings (124 and 300 are past the cap, on a wider grid; the real battles' wave grows
with the farm past it) and writes the figures to
docs/perf-scaling.csv and a small picture of them to docs/perf-scaling.png.

    tools/perf/scaling.py [--build DIR] [--json FILE]

--json reads a benchmark run already made with --benchmark_format=json instead of running one;
--before adds the same figures of an earlier build's run beside them (columns ending in _before,
and a grey curve).
The picture needs python3-matplotlib (Debian's package; no numpy needed).
"""
import argparse
import csv
import json
import os
import re
import subprocess
import sys

SIZES = [10, 30, 58, 124, 300]
# (benchmark name pattern, CSV column, what is read, unit shown)
SERIES = [
    (r"BM_LargestFarmFrameImmortal/(\d+)/1/", "tick_us", "real_time", "frame during a battle (µs)"),
    (r"BM_LargestFarmToBackground/(\d+)", "to_background_cpu_us", "cpu_time", "going to the background, CPU (µs)"),
    (r"BM_LargestFarmLoad/(\d+)/", "load_ms", "real_time", "load (ms)"),
    (r"BM_RealBattleCurve/(\d+)/", "real_battle_mean_cpu_us", "mean_cpu_us", "real battle, mean frame CPU (µs)"),
    (r"BM_RealBattleCurve/(\d+)/", "real_battle_p99_cpu_us", "p99_cpu_us", "real battle, p99 frame CPU (µs)"),
]


def in_unit(bench, unit):
    if unit not in ("real_time", "cpu_time"):
        return bench[unit]  # a counter, in the unit its name says
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[bench["time_unit"]]
    return bench[unit] * scale  # microseconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--json")
    parser.add_argument("--before")
    parser.add_argument("--out", default="docs")
    args = parser.parse_args()
    if args.json:
        with open(args.json) as f:
            run = json.load(f)
    else:
        out = subprocess.run(
            [os.path.join(args.build, "bench", "oatvale_bench"),
             "--benchmark_filter=LargestFarm(Load|FrameImmortal/.*/1/|ToBackground)|RealBattleCurve", "--benchmark_format=json"],
            check=True, capture_output=True, text=True).stdout
        run = json.loads(out)

    rows = {n: {"buildings": n} for n in SIZES}

    def collect(benchmarks, suffix):
        for bench in benchmarks:
            for pattern, column, field, _ in SERIES:
                m = re.match(pattern, bench["name"])
                if m and int(m.group(1)) in rows:
                    value = in_unit(bench, field)
                    value = round(value / 1000, 2) if column == "load_ms" else round(value, 1)
                    rows[int(m.group(1))][column + suffix] = value
                    if column == "tick_us" and not suffix:
                        rows[int(m.group(1))]["placed"] = int(bench.get("buildings", 0))

    collect(run["benchmarks"], "")
    if args.before:
        with open(args.before) as f:
            collect(json.load(f)["benchmarks"], "_before")
    os.makedirs(args.out, exist_ok=True)
    columns = ["buildings", "placed"] + [s[1] for s in SERIES]
    if args.before:
        columns += [s[1] + "_before" for s in SERIES]
    with open(os.path.join(args.out, "perf-scaling.csv"), "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=columns)
        writer.writeheader()
        for n in SIZES:
            writer.writerow(rows[n])
    for n in SIZES:
        print(", ".join(f"{c}={rows[n].get(c, '')}" for c in columns))

    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("no picture: python3-matplotlib is not installed", file=sys.stderr)
        return
    fig, axes = plt.subplots(1, len(SERIES), figsize=(16, 3.2), dpi=100)
    for ax, (_, column, _, title) in zip(axes, SERIES):
        xs = [n for n in SIZES if column in rows[n]]
        ys = [rows[n][column] for n in xs]
        ax.plot(xs, ys, "o-", color="#3a7d2c", label="now")
        before = [n for n in SIZES if column + "_before" in rows[n]]
        if before:
            ax.plot(before, [rows[n][column + "_before"] for n in before], "o-", color="#bbbbbb", label="before")
        # The straight line from the smallest farm through the largest a player can have: points
        # on or under it past the cap grow no faster than linearly.
        if 10 in rows and 58 in rows and column in rows[10] and column in rows[58]:
            slope = (rows[58][column] - rows[10][column]) / 48
            ax.plot([10, SIZES[-1]], [rows[10][column], rows[10][column] + slope * (SIZES[-1] - 10)], "--", color="#999999",
                    label="linear from 10 to 58")
        ax.axvline(58, color="#c0392b", linewidth=0.8, linestyle=":")
        ax.set_title(title, fontsize=9)
        ax.set_xlabel("buildings (58: the cap)", fontsize=8)
        ax.set_xticks(SIZES)
        ax.set_ylim(bottom=0)
        ax.tick_params(labelsize=8)
        ax.grid(alpha=0.3)
    axes[0].legend(fontsize=7, loc="upper left")
    fig.tight_layout()
    fig.savefig(os.path.join(args.out, "perf-scaling.png"))


if __name__ == "__main__":
    main()
