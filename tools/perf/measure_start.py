#!/usr/bin/env python3
"""Times and weighs whole headless game processes on the largest farm.

Each run starts `oatvale --headless` on the same data folder: the 58-building save just as
`oatvale-farm-save` wrote it, and nothing else (no notification store or log a previous run left),
loads it, runs one frame, saves on leaving and exits. Wall time, CPU (user + system) and peak
resident memory come from the kernel's accounting of the finished child (what /usr/bin/time -v
reports). `--help`, which only loads the program and its libraries, is measured beside it as the
floor, and the libraries a run maps are counted through the dynamic loader's own account.

With `--against OTHER_BUILD` the runs of both builds alternate, so that a busy machine slows both
alike, and the differences are printed.

    tools/perf/measure_start.py [--build DIR] [--runs N] [--buildings N] [--against DIR]
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import tempfile
import time


def run(argv, env=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, env=env)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall * 1000, cpu * 1000, after.ru_maxrss / 1024  # ru_maxrss: the largest child so far, KiB


class Build:
    def __init__(self, folder, farm, data):
        self.folder = folder
        self.game = os.path.join(folder, "app", "oatvale")
        self.farm = farm
        self.data = data
        self.floor, self.starts = [], []

    def fresh_data(self):
        shutil.rmtree(self.data, ignore_errors=True)
        os.makedirs(os.path.join(self.data, "saves"))
        shutil.copy(self.farm, os.path.join(self.data, "saves", "oatvaleSave.oatvale"))

    def start_argv(self):
        return [self.game, "--headless", "--data-dir", self.data, "--now", "2026-01-01T10:00:00", "--frames", "1"]

    def run_floor(self):
        self.floor.append(run([self.game, "--help"]))

    def run_start(self):
        self.fresh_data()
        self.starts.append(run(self.start_argv()))

    def peak_resident(self):
        # A fresh process measured on its own: ru_maxrss above is the largest child of this script.
        self.fresh_data()
        out = subprocess.run(["/usr/bin/time", "-f", "%M"] + self.start_argv(), stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True, check=True).stderr
        return int(out.strip().splitlines()[-1]) / 1024

    def libraries(self):
        self.fresh_data()
        env = dict(os.environ, LD_DEBUG="files")
        err = subprocess.run(self.start_argv(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                             env=env, check=True).stderr
        names = {line.split("file=", 1)[1].split()[0] for line in err.splitlines()
                 if "file=" in line and ("needed by" in line or "dynamically loaded by" in line)}
        return len({os.path.basename(n) for n in names})


def median(rows, i):
    return statistics.median(r[i] for r in rows)


def report(build, buildings, runs):
    print(f"{build.folder}: headless start, {buildings} buildings, {runs} runs (medians): "
          f"wall {median(build.starts, 0):.1f} ms, CPU {median(build.starts, 1):.1f} ms; "
          f"peak resident {build.peak_resident():.1f} MB; {build.libraries()} libraries loaded")
    print(f"  of which loading the program (--help): wall {median(build.floor, 0):.1f} ms, "
          f"CPU {median(build.floor, 1):.1f} ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--buildings", type=int, default=58)
    parser.add_argument("--against", help="another build folder, measured in turn with --build")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="oatvale-start-")
    try:
        made = os.path.join(work, "made")
        subprocess.run([os.path.join(args.build, "tools", "oatvale-farm-save"), str(args.buildings), made],
                       check=True, stdout=subprocess.DEVNULL)
        farm = os.path.join(work, "farm.oatvale")
        shutil.copy(os.path.join(made, "saves", "oatvaleSave.oatvale"), farm)
        builds = [Build(args.build, farm, os.path.join(work, "data-a"))]
        if args.against:
            builds.append(Build(args.against, farm, os.path.join(work, "data-b")))
        for _ in range(args.runs):
            for b in builds:
                b.run_floor()
        for _ in range(args.runs):
            for b in builds:
                b.run_start()
        for b in builds:
            report(b, args.buildings, args.runs)
        if len(builds) == 2:
            a, b = builds
            for name, i in (("wall", 0), ("CPU", 1)):
                print(f"{name}: {a.folder} minus {b.folder}: start {median(a.starts, i) - median(b.starts, i):+.1f} ms, "
                      f"--help {median(a.floor, i) - median(b.floor, i):+.1f} ms")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
