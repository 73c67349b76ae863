#!/usr/bin/env python3
"""Runs the benchmarks and prints their figures against the game's targets.

    python3 scripts/bench_table.py [--bench build/release/bench/vk_bench]
        [--repetitions 5] [--json FILE] [--save-json FILE] [--build build/release]
        [--start-json FILE] [--save-start-json FILE] [--start-rounds 10] [--no-start]

Each benchmark runs --repetitions times and the table shows the median of
them. --json reads the figures of an earlier run (vk_bench
--benchmark_format=json) instead of running the benchmarks. The installed
size is what `cmake --install` of the --build folder puts into an empty
prefix.

The start and peak memory against an empty SDL window are whole-process
figures of scripts/start_bench.py, which this runs (under $DISPLAY or an Xvfb
of its own, --start-rounds rounds) unless --start-json gives the figures of an
earlier run (start_bench.py --json FILE) or --no-start leaves them out; with
--json and without --start-json they are not measured either.

A figure whose benchmark (named in FIGURES below) does not exist yet, or
whose install rules do not, prints "not measured". The status is 0 when the
table could be made, whatever it shows.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

MIB = 1024 * 1024


def median_of(results, name):
    """The median of a benchmark's repetitions, or its only run; None when absent."""
    runs = [b for b in results if b.get("run_name", b["name"]) == name]
    for b in runs:
        if b.get("aggregate_name") == "median":
            return b
    plain = [b for b in runs if b.get("run_type", "iteration") == "iteration"]
    return plain[0] if len(plain) == 1 else None


def microseconds(b):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b["real_time"] * scale


def first_found(results, names):
    for n in names:
        b = median_of(results, n)
        if b is not None:
            return n, b
    return None, None


def fmt_time(us):
    return f"{us:.2f} µs" if us < 1000 else f"{us / 1000:.2f} ms"


# Each figure: what it is, its target, and how it is worked out from the
# benchmarks' results. A function returns (measured, verdict).
def busy_frame(results):
    _, b = first_found(results, ["BM_TrafficBusyRunFrame"])
    if b is None:
        return "not measured", "not measured"
    us = microseconds(b)
    return fmt_time(us), "meets" if us < 20 else "MISSES"


def rendered_frame(w, h):
    """The names of the game's software-rendered frame at that size."""
    return [f"BM_SoftwareRenderedFrame/{w}/{h}"] + (["BM_SoftwareRenderedFrame"] if (w, h) == (1080, 1920) else [])


GAME_START = ["BM_StartToFirstMenuFrame/iterations:5", "BM_StartToFirstMenuFrame"]
START_BENCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "start_bench.py")


def versus(game_names, floor_names, limit, floor_what):
    """The game's time over a floor program's, at most `limit` times."""
    def figure(results):
        _, game = first_found(results, game_names)
        _, floor = first_found(results, floor_names)
        if game is None or floor is None:
            side = f"game {fmt_time(microseconds(game))}, " if game is not None else ""
            return side + "no " + floor_what, "not measured"
        ratio = microseconds(game) / microseconds(floor)
        return f"{ratio:.2f}x ({fmt_time(microseconds(game))} vs {fmt_time(microseconds(floor))})", \
            "meets" if ratio <= limit else "MISSES"
    return figure


def render_time(w, h):
    def figure(results):
        _, b = first_found(results, rendered_frame(w, h))
        if b is None:
            return "not measured", "not measured"
        us = microseconds(b)
        return fmt_time(us), "meets" if us < 8000 else "MISSES"
    return figure


def in_process_start(results):
    """The bench program's own start, offscreen, for comparison with the whole process's."""
    _, b = first_found(results, GAME_START)
    if b is None:
        return "not measured", "—"
    peak = f", bench process peak {b['peak_MB']:.1f} MiB" if "peak_MB" in b else ""
    return fmt_time(microseconds(b)) + peak, "—"


def start_figures(start, why_not):
    """The rows of start_bench.py's figures: `start` is its --json, or None
    with `why_not` saying why it is missing."""
    def missing(_results):
        return why_not, "not measured"

    def compared(kind, suffix, measure, target_key, shown, floor="empty"):
        """The figure `kind + suffix` against its target; `shown` formats it
        with the game's and the floor's (the empty window's) medians of `measure`."""
        def figure(_results):
            if start is None or kind + suffix not in start["figures"] or target_key not in start["targets"]:
                return missing(None)
            value = start["figures"][kind + suffix]
            game, empty = start["median"][kind][measure], start["median"][floor][measure]
            return shown(value, game, empty), "meets" if value <= start["targets"][target_key] else "MISSES"
        return figure

    def ratio(kind):
        return compared(kind, "_ratio", "start_s", "start_ratio",
                        lambda r, game, empty: f"{r:.2f}x ({game * 1000:.0f} ms vs {empty * 1000:.0f} ms)")

    def memory(kind):
        return compared(kind, "_memory_mib", "peak_mib", "memory_mib",
                        lambda d, game, empty: f"{d:+.1f} MiB ({game:.1f} vs {empty:.1f})")

    def reference(kind):
        """For reference, no target: what drawing any texture costs (`kind`
        one_texture, against the empty window), or the game against that."""
        def figure(_results):
            suffix = "" if kind == "one_texture" else "_over_one_texture"
            keys = (kind + suffix + "_ratio", kind + suffix + "_memory_mib")
            if start is None or any(k not in start["figures"] for k in keys):
                return missing(None)
            return f"{start['figures'][keys[0]]:.2f}x, {start['figures'][keys[1]]:+.1f} MiB", "—"
        return figure

    w, h = start["size"] if start is not None else (1080, 1920)
    size = f"{w} × {h}"
    return [
        (f"start to first menu frame {size} vs empty SDL window, first start", "≤ 1.3x", ratio("first_start")),
        (f"start to first menu frame {size} vs empty SDL window, later start", "≤ 1.3x", ratio("later_start")),
        (f"peak memory {size} at the first menu frame vs empty SDL window, first start", "≤ +30 MiB",
         memory("first_start")),
        (f"peak memory {size} at the first menu frame vs empty SDL window, later start", "≤ +30 MiB",
         memory("later_start")),
        (f"peak memory {size} over a played session vs empty SDL window", "≤ +30 MiB", memory("session")),
        (f"peak memory {size} over a played session vs a window drawing one screen-sized texture", "≤ +25 MiB",
         compared("session", "_over_one_texture_memory_mib", "peak_mib", "session_over_one_texture_mib",
                  lambda d, game, floor: f"{d:+.1f} MiB ({game:.1f} vs {floor:.1f})", floor="one_texture")),
        (f"start and peak memory {size}, a window drawing one texture vs empty SDL window", "—",
         reference("one_texture")),
        (f"start and peak memory {size}, first start vs a window drawing one texture", "—",
         reference("first_start")),
        (f"start and peak memory {size}, later start vs a window drawing one texture", "—",
         reference("later_start")),
    ]


def run_start_bench(args):
    """start_bench.py's figures, or None and why not."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "start.json")
        run = subprocess.run([sys.executable, START_BENCH, "--build", args.build, "--rounds",
                              str(args.start_rounds), "--json", out], stdout=subprocess.PIPE, text=True)
        if run.returncode != 0:
            return None, f"start_bench.py failed with status {run.returncode}"
        with open(out) as f:
            text = f.read()
    if args.save_start_json:
        with open(args.save_start_json, "w") as f:
            f.write(text)
    return json.loads(text), None


def installed_size(build):
    def figure(_results):
        if not os.path.isfile(os.path.join(build, "cmake_install.cmake")):
            return f"no configured build in {build}", "not measured"
        with tempfile.TemporaryDirectory() as prefix:
            run = subprocess.run(["cmake", "--install", build, "--prefix", prefix],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode != 0:
                return "cmake --install failed: " + run.stdout.strip().splitlines()[-1], "not measured"
            size, files = 0, 0
            for root, _dirs, names in os.walk(prefix):
                for n in names:
                    p = os.path.join(root, n)
                    if not os.path.islink(p):
                        size += os.path.getsize(p)
                        files += 1
        if files == 0:
            return "no install rules yet", "not measured"
        return f"{size / 1e6:.2f} MB in {files} files", "meets" if size <= 2.5e6 else "MISSES"
    return figure


def figures(build, start, why_not):
    return [
        ("game logic + physics of one busy run frame", "< 20 µs median", busy_frame),
        ("software-rendered frame 480 × 800 vs floor program", "≤ 1.5x",
         versus(rendered_frame(480, 800), ["BM_FloorRenderedFrame/480/800"], 1.5, "floor program")),
        ("software-rendered frame 1080 × 1920 vs floor program", "≤ 1.5x",
         versus(rendered_frame(1080, 1920), ["BM_FloorRenderedFrame/1080/1920"], 1.5, "floor program")),
        ("software-rendered frame 480 × 800", "< 8 ms", render_time(480, 800)),
        ("software-rendered frame 1080 × 1920", "< 8 ms", render_time(1080, 1920)),
    ] + start_figures(start, why_not) + [
        ("start to first menu frame 1080 × 1920 in the bench process, offscreen", "—", in_process_start),
        ("installed size (cmake --install)", "≤ 2.5 MB", installed_size(build)),
    ]


def table(rows, header):
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    out = [line(header), "|" + "|".join("-" * (w + 2) for w in widths) + "|"]
    out += [line(r) for r in rows]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bench", default="build/release/bench/vk_bench")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--json", help="figures of an earlier run, instead of running the benchmarks")
    parser.add_argument("--save-json", help="where to keep the figures of this run")
    parser.add_argument("--build", default="build/release", help="the build whose install and programs are measured")
    parser.add_argument("--start-json", help="figures of an earlier start_bench.py --json run")
    parser.add_argument("--save-start-json", help="where to keep start_bench.py's figures of this run")
    parser.add_argument("--start-rounds", type=int, default=10, help="start_bench.py's rounds (default 10)")
    parser.add_argument("--no-start", action="store_true", help="leave the start and memory figures out")
    args = parser.parse_args()
    if args.repetitions < 1 or args.start_rounds < 1:
        parser.error("--repetitions and --start-rounds take 1 or more")

    if args.json:
        with open(args.json) as f:
            data = json.load(f)
    else:
        if not os.access(args.bench, os.X_OK):
            sys.exit(f"bench_table: {args.bench} is not there; build the release preset first "
                     "(cmake --preset release && cmake --build --preset release)")
        run = subprocess.run([args.bench, "--benchmark_format=json",
                              f"--benchmark_repetitions={args.repetitions}",
                              "--benchmark_report_aggregates_only=true"],
                             stdout=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit(f"bench_table: {args.bench} failed with status {run.returncode}")
        data = json.loads(run.stdout)
        if args.save_json:
            with open(args.save_json, "w") as f:
                f.write(run.stdout)
    results = data.get("benchmarks", [])
    for b in results:
        if b.get("error_occurred"):
            print(f"bench_table: {b['name']} did not run: {b.get('error_message', '')}", file=sys.stderr)

    start, why_not = None, "not measured"
    if args.start_json:
        with open(args.start_json) as f:
            start = json.load(f)
    elif args.no_start:
        why_not = "left out (--no-start)"
    elif args.json:
        why_not = "no --start-json"
    else:
        start, why_not = run_start_bench(args)

    rows = []
    for name, target, work_out in figures(args.build, start, why_not):
        measured, verdict = work_out(results)
        rows.append((name, target, measured, verdict))
    print(table(rows, ("figure", "target", "measured (median)", "verdict")))

    # Every benchmark's median, the figures above among them.
    others = [(b["run_name"], fmt_time(microseconds(b)),
               ", ".join(f"{k} {v:g}" for k, v in b.items()
                         if k not in {"name", "run_name", "run_type", "repetitions", "repetition_index",
                                      "threads", "iterations", "real_time", "cpu_time", "time_unit",
                                      "family_index", "per_family_instance_index", "aggregate_name",
                                      "aggregate_unit"} and isinstance(v, (int, float))))
              for b in results if b.get("aggregate_name", "median") == "median" and "run_name" in b]
    if others:
        print()
        print(table(others, ("benchmark", "median", "counters")))
    ctx = data.get("context", {})
    runs = f"{args.repetitions} repetitions" if not args.json else f"figures of {args.json}"
    print(f"\n{ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz, {runs}, {ctx.get('date', '')}")
    if start is not None:
        renderer = ", ".join(sorted(set(start["renderer"]["empty"]) | set(start["renderer"]["game"])))
        print(f"start and memory: {start['rounds']} rounds and {start['sessions']} played sessions of "
              f"start_bench.py on display {start['display']}, renderer {renderer}"
              + (f" ({args.start_json})" if args.start_json else ""))


if __name__ == "__main__":
    main()
