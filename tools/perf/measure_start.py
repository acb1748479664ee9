#!/usr/bin/env python3
"""Times and weighs whole headless game processes on the largest farm.

Each run starts `oatvale --headless` on a copy of the same 58-building save, loads it, runs one
frame, saves on leaving and exits. Wall time, CPU (user + system) and peak resident memory come
from the kernel's accounting of the finished child (what /usr/bin/time -v reports). `--help`,
which only loads the program and its libraries, is measured beside it as the floor.

    tools/perf/measure_start.py [--build DIR] [--runs N] [--buildings N]
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import tempfile
import time


def run(argv):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall * 1000, cpu * 1000, after.ru_maxrss / 1024  # ru_maxrss: the largest child so far, KiB


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--buildings", type=int, default=58)
    args = parser.parse_args()
    game = os.path.join(args.build, "app", "oatvale")
    data = tempfile.mkdtemp(prefix="oatvale-start-")
    try:
        subprocess.run([os.path.join(args.build, "tools", "oatvale-farm-save"), str(args.buildings), data], check=True)
        save = os.path.join(data, "saves", "oatvaleSave.oatvale")
        farm = os.path.join(data, "farm.oatvale")
        shutil.copy(save, farm)
        floor = [run([game, "--help"]) for _ in range(args.runs)]
        starts = []
        for _ in range(args.runs):
            shutil.copy(farm, save)  # the same farm every time, not the one the last run saved
            starts.append(run([game, "--headless", "--data-dir", data, "--now", "2026-01-01T10:00:00", "--frames", "1"]))
        rss = run([game, "--headless", "--data-dir", data, "--now", "2026-01-01T10:00:00", "--frames", "1"])[2]
    finally:
        shutil.rmtree(data, ignore_errors=True)
    med = lambda rows, i: statistics.median(r[i] for r in rows)
    print(f"headless start, {args.buildings} buildings, {args.runs} runs (medians): "
          f"wall {med(starts, 0):.1f} ms, CPU {med(starts, 1):.1f} ms; peak resident {rss:.1f} MB")
    print(f"  of which loading the program (--help): wall {med(floor, 0):.1f} ms, CPU {med(floor, 1):.1f} ms")


if __name__ == "__main__":
    main()
