#!/usr/bin/env python3
"""Measures the game's start and memory against an empty SDL window, as a new user meets them.

    python3 scripts/start_bench.py [--build build/release] [--rounds 10] [--sessions 3]
        [--size 1080x1920] [--json FILE] [--display :N]
        [--game PROGRAM] [--empty-window PROGRAM] [--menu-seconds 2] [--run-seconds 10]

Both programs are whole processes started side by side in the same run, in
turn, under the same X display and so with the same SDL renderer:

- the empty window: build/release/bench/vk_empty_window W H, which opens its
  window as the game does and presents one cleared frame;
- the same with --one-texture, whose frame also draws one screen-sized
  texture over the window: what any program that shows a full-screen picture
  pays (the played session is held against it, the starts only for
  reference);
- the game's first start: vurmakline --size WxH --frames 1 --report-start with
  a new, empty data folder and picture cache folder each time;
- the game's later start: the same with the data and cache folders a start
  before left behind (one start fills them before the rounds begin);
- a played session (--sessions times, after the rounds): a first start left on
  its menu for --menu-seconds, then a real click on the start button (xdotool)
  and --run-seconds of driving, steered by the wheel, until the game's
  --frames run out and it closes itself.

The start of one spawn is its `first frame <seconds>` line (CLOCK_MONOTONIC)
less the monotonic clock read just before spawning it; its peak memory is the
ru_maxrss of os.wait4. Each figure is the median of its spawns; the table
gives the game's start over the empty window's and its peak memory less the
empty window's, against the targets (1.3x, 30 MiB), the played session's
peak memory less the one-texture window's (25 MiB), and for reference the
starts against the window with one texture.

The display is --display, else $DISPLAY, else an Xvfb of 1200x2000x24 that
the script starts on a free display number and stops at the end. The played
session needs xdotool. A program that exits with a status other than 0, or
does not print its line, stops the benchmark with status 1 and its messages.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

START_RATIO_TARGET = 1.3
MEMORY_MIB_TARGET = 30.0
SESSION_OVER_ONE_TEXTURE_MIB_TARGET = 25.0
FIRST_FRAME = re.compile(r"^first frame (\d+(?:\.\d+)?)$")
RENDERER = re.compile(r"renderer (\S+)\s*$")
TITLE = "^Vurmakline$"
FPS = 60  # the game paces its frames at 60 Hz


class BenchError(Exception):
    """A program that did not do its part; the message says which and how."""


def now():
    return time.clock_gettime(time.CLOCK_MONOTONIC)


def first_frame_time(stdout, who):
    """The seconds of the one `first frame S` line of a program's output."""
    times = []
    for line in stdout.splitlines():
        if line.startswith("first frame"):
            m = FIRST_FRAME.match(line.strip())
            if not m:
                raise BenchError(f"{who} printed a malformed line: {line!r}")
            times.append(float(m.group(1)))
    if not times:
        raise BenchError(f"{who} did not print its 'first frame <seconds>' line")
    if len(times) > 1:
        raise BenchError(f"{who} printed {len(times)} 'first frame' lines, not one")
    return times[0]


def renderer_name(stderr):
    """The renderer a program says it draws with, or None."""
    for line in stderr.splitlines():
        m = RENDERER.search(line)
        if m:
            return m.group(1)
    return None


def tail(text, lines=15):
    return "\n".join(text.strip().splitlines()[-lines:])


def exit_code(status):
    return os.waitstatus_to_exitcode(status)


def spawn(argv, env, who, timeout, while_running=None):
    """Runs one program to its end and returns its start seconds, peak MiB,
    renderer and, for a played session, what `while_running` returned.

    `while_running(pid)` is called once its first frame line has arrived."""
    with tempfile.TemporaryFile(mode="w+") as err:
        t0 = now()
        proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=err, env=env, text=True)
        timed_out = threading.Event()

        def kill():
            timed_out.set()
            proc.kill()

        timer = threading.Timer(timeout, kill)
        timer.start()
        try:
            out = []
            extra = None
            for line in proc.stdout:
                out.append(line)
                if while_running is not None and line.startswith("first frame") and extra is None:
                    extra = while_running(proc.pid)
            _, status, usage = os.wait4(proc.pid, 0)
            proc.returncode = exit_code(status)
            ended = now()
        finally:
            timer.cancel()
            if proc.returncode is None:
                proc.kill()
                os.wait4(proc.pid, 0)
                proc.returncode = -9
            proc.stdout.close()
        err.seek(0)
        stderr = err.read()
    stdout = "".join(out)
    if timed_out.is_set():
        raise BenchError(f"{who} did not end within {timeout:g} s and was killed\n{tail(stderr)}")
    if proc.returncode != 0:
        raise BenchError(f"{who} exited with status {proc.returncode}\n{tail(stderr)}")
    first = first_frame_time(stdout, who)
    start = first - t0
    if not 0 < start <= ended - t0:
        raise BenchError(f"{who} reported its first frame at {first:.6f} s, outside its life "
                         f"({t0:.6f} to {ended:.6f} s on CLOCK_MONOTONIC)")
    return {"start_s": start, "peak_mib": usage.ru_maxrss / 1024.0, "renderer": renderer_name(stderr),
            "ended": ended, "session": extra}


def xdotool(args, env, timeout=30):
    run = subprocess.run(["xdotool"] + args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True, timeout=timeout)
    if run.returncode != 0:
        raise BenchError(f"xdotool {' '.join(args)} failed: {run.stderr.strip()}")
    return run.stdout


def play(env, menu_seconds, run_seconds):
    """A player at the window: looks at the menu, presses start, steers."""
    def session(pid):
        time.sleep(menu_seconds)
        found = xdotool(["search", "--sync", "--all", "--pid", str(pid), "--name", TITLE], env).split()
        if not found:
            raise BenchError("xdotool found no game window")
        wid = found[0]
        geometry = xdotool(["getwindowgeometry", "--shell", wid], env)
        size = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        w, h = int(size["WIDTH"]), int(size["HEIGHT"])
        # The start button: the middle of the screen, 11 % of its height
        # from the bottom (the game counts y up from the bottom).
        xdotool(["mousemove", "--window", wid, str(w // 2), str(round(h * 0.89)), "click", "1"], env)
        clicked = now()
        # The wheel: held in the bottom quarter, its x sets the heading.
        y = str(round(h * 0.92))
        xdotool(["mousemove", "--window", wid, str(w // 2), y, "mousedown", "1"], env)
        sway = [0.5, 0.38, 0.5, 0.62]
        step = 0
        while now() - clicked < run_seconds:
            time.sleep(0.4)
            step += 1
            xdotool(["mousemove", "--window", wid, str(round(w * sway[step % len(sway)])), y], env)
        xdotool(["mouseup", "1"], env)
        return {"clicked": clicked}
    return session


class Display:
    """--display, $DISPLAY, or an Xvfb of our own while the benchmark runs."""

    def __init__(self, wanted):
        self.name = wanted or os.environ.get("DISPLAY")
        self.xvfb = None

    def __enter__(self):
        if self.name:
            return self
        if shutil.which("Xvfb") is None:
            raise BenchError("no DISPLAY and no Xvfb to start one (apt-get install xvfb)")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1200x2000x24",
                                      "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number.isdigit():
            self.__exit__()
            raise BenchError("Xvfb did not start")
        self.name = ":" + number
        return self

    def __exit__(self, *_):
        if self.xvfb is not None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
            self.xvfb = None


def median(runs, key):
    return statistics.median(r[key] for r in runs)


def summary(runs):
    """Medians of every kind of spawn and the figures against the empty window."""
    med = {kind: {"start_s": median(rs, "start_s"), "peak_mib": median(rs, "peak_mib")}
           for kind, rs in runs.items() if rs}
    if "session" in med:
        med["session"]["played_s"] = median(runs["session"], "played_s")
    empty = med["empty"]
    figures = {}
    for kind in ("first_start", "later_start"):
        if kind in med:
            figures[kind + "_ratio"] = med[kind]["start_s"] / empty["start_s"]
            figures[kind + "_memory_mib"] = med[kind]["peak_mib"] - empty["peak_mib"]
    if "session" in med:
        figures["session_memory_mib"] = med["session"]["peak_mib"] - empty["peak_mib"]
    textured = med.get("one_texture")
    if textured:
        figures["one_texture_ratio"] = textured["start_s"] / empty["start_s"]
        figures["one_texture_memory_mib"] = textured["peak_mib"] - empty["peak_mib"]
        for kind in ("first_start", "later_start"):
            if kind in med:
                figures[kind + "_over_one_texture_ratio"] = med[kind]["start_s"] / textured["start_s"]
                figures[kind + "_over_one_texture_memory_mib"] = med[kind]["peak_mib"] - textured["peak_mib"]
        if "session" in med:
            figures["session_over_one_texture_memory_mib"] = med["session"]["peak_mib"] - textured["peak_mib"]
    return med, figures


def verdict(value, limit):
    return "meets" if value <= limit else "MISSES"


def table_rows(med, figures):
    empty = med["empty"]
    rows = []
    names = {"first_start": "first start (empty cache)", "later_start": "later start (cache kept)"}
    for kind, what in names.items():
        if kind + "_ratio" in figures:
            r = figures[kind + "_ratio"]
            rows.append((f"start to first menu frame, {what}", f"≤ {START_RATIO_TARGET}x",
                         f"{r:.2f}x ({med[kind]['start_s'] * 1000:.0f} ms vs {empty['start_s'] * 1000:.0f} ms)",
                         verdict(r, START_RATIO_TARGET)))
    for kind, what in list(names.items()) + [("session", "played session")]:
        if kind + "_memory_mib" in figures:
            d = figures[kind + "_memory_mib"]
            at = "at the first menu frame, " + what if kind != "session" else \
                f"over a played session ({med['session']['played_s']:.0f} s after the click)"
            rows.append((f"peak memory {at}", f"≤ +{MEMORY_MIB_TARGET:g} MiB",
                         f"{d:+.1f} MiB ({med[kind]['peak_mib']:.1f} vs {empty['peak_mib']:.1f})",
                         verdict(d, MEMORY_MIB_TARGET)))
    if "session_over_one_texture_memory_mib" in figures:
        d = figures["session_over_one_texture_memory_mib"]
        rows.append(("peak memory over a played session vs the window drawing one texture",
                     f"≤ +{SESSION_OVER_ONE_TEXTURE_MIB_TARGET:g} MiB",
                     f"{d:+.1f} MiB ({med['session']['peak_mib']:.1f} vs {med['one_texture']['peak_mib']:.1f})",
                     verdict(d, SESSION_OVER_ONE_TEXTURE_MIB_TARGET)))
    if "one_texture_ratio" in figures:
        textured = med["one_texture"]
        rows.append(("for reference: a window drawing one texture vs the empty window", "—",
                     f"{figures['one_texture_ratio']:.2f}x, {figures['one_texture_memory_mib']:+.1f} MiB "
                     f"({textured['start_s'] * 1000:.0f} ms, {textured['peak_mib']:.1f} MiB)", "reference"))
        for kind, what in names.items():
            if kind + "_over_one_texture_ratio" in figures:
                rows.append((f"for reference: the game, {what}, vs the window drawing one texture", "—",
                             f"{figures[kind + '_over_one_texture_ratio']:.2f}x, "
                             f"{figures[kind + '_over_one_texture_memory_mib']:+.1f} MiB", "reference"))
    return rows


def table(rows, header):
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    return "\n".join([line(header), "|" + "|".join("-" * (w + 2) for w in widths) + "|"] + [line(r) for r in rows])


def fresh_folders(root, name):
    """A new data folder and an empty cache folder under `root`."""
    base = tempfile.mkdtemp(prefix=name + "-", dir=root)
    data, cache = os.path.join(base, "data"), os.path.join(base, "cache")
    os.mkdir(data)
    os.mkdir(cache)
    return data, cache


def game_args(game, w, h, frames, data, cache):
    return [game, "--size", f"{w}x{h}", "--frames", str(frames), "--report-start",
            "--data-dir", data, "--cache-dir", cache]


def measure(args, display):
    w, h = args.width, args.height
    env = dict(os.environ, DISPLAY=display)
    empty_argv = [args.empty_window, str(w), str(h)]
    textured_argv = empty_argv + ["--one-texture"]
    runs = {"empty": [], "one_texture": [], "first_start": [], "later_start": [], "session": []}
    renderers = {"empty": set(), "game": set()}

    def record(kind, result):
        runs[kind].append({k: result[k] for k in ("start_s", "peak_mib")})
        renderers["empty" if kind in ("empty", "one_texture") else "game"].add(result["renderer"])
        return result

    with tempfile.TemporaryDirectory(prefix="vk-start-bench-") as root:
        kept_data, kept_cache = fresh_folders(root, "kept")
        # Warm-ups, not counted: the libraries into the page cache, and the
        # kept folders filled as a start leaves them.
        spawn(empty_argv, env, "the empty window", args.timeout)
        spawn(game_args(args.game, w, h, 1, kept_data, kept_cache), env, "the game", args.timeout)

        def first_start():
            data, cache = fresh_folders(root, "first")
            record("first_start", spawn(game_args(args.game, w, h, 1, data, cache), env,
                                        "the game (first start)", args.timeout))

        kinds = [
            lambda: record("empty", spawn(empty_argv, env, "the empty window", args.timeout)),
            lambda: record("one_texture", spawn(textured_argv, env, "the window with one texture", args.timeout)),
            first_start,
            lambda: record("later_start", spawn(game_args(args.game, w, h, 1, kept_data, kept_cache), env,
                                                "the game (later start)", args.timeout)),
        ]
        for i in range(args.rounds):
            for k in range(len(kinds)):  # each round in another order
                kinds[(i + k) % len(kinds)]()
            print(f"start_bench: round {i + 1} of {args.rounds}", file=sys.stderr)

        frames = FPS * (args.menu_seconds + args.run_seconds + 2)
        for i in range(args.sessions):
            data, cache = fresh_folders(root, "session")
            played = spawn(game_args(args.game, w, h, frames, data, cache), env, "the game (played session)",
                           args.timeout + args.menu_seconds + args.run_seconds,
                           while_running=play(env, args.menu_seconds, args.run_seconds))
            record("session", played)
            runs["session"][-1]["played_s"] = played["ended"] - played["session"]["clicked"]
            print(f"start_bench: played session {i + 1} of {args.sessions}", file=sys.stderr)
    return runs, renderers


def parse_size(text):
    m = re.fullmatch(r"(\d+)x(\d+)", text)
    if not m:
        raise argparse.ArgumentTypeError("expected WIDTHxHEIGHT such as 1080x1920")
    return int(m.group(1)), int(m.group(2))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release", help="the build whose programs are measured")
    parser.add_argument("--game", help="the game (default: BUILD/vurmakline)")
    parser.add_argument("--empty-window", help="the empty window (default: BUILD/bench/vk_empty_window)")
    parser.add_argument("--rounds", type=int, default=10, help="spawns of each start case (default 10)")
    parser.add_argument("--sessions", type=int, default=3, help="played sessions (default 3; 0: none)")
    parser.add_argument("--size", type=parse_size, default=(1080, 1920), help="window size (default 1080x1920)")
    parser.add_argument("--menu-seconds", type=int, default=2, help="the menu shown before the click")
    parser.add_argument("--run-seconds", type=int, default=10, help="the drive after the click")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds one start may take")
    parser.add_argument("--display", help="the X display (default: $DISPLAY, else an Xvfb of our own)")
    parser.add_argument("--json", help="where to write the figures")
    args = parser.parse_args(argv)
    if args.rounds < 1:
        parser.error("--rounds takes 1 or more")
    if args.sessions < 0 or args.menu_seconds < 0 or args.run_seconds < 1:
        parser.error("--sessions and --menu-seconds take 0 or more, --run-seconds 1 or more")
    args.width, args.height = args.size
    args.game = args.game or os.path.join(args.build, "vurmakline")
    args.empty_window = args.empty_window or os.path.join(args.build, "bench", "vk_empty_window")
    for program in (args.game, args.empty_window):
        if not os.access(program, os.X_OK):
            print(f"start_bench: {program} is not there; build the release preset first "
                  "(cmake --preset release && cmake --build --preset release)", file=sys.stderr)
            return 1
    if args.sessions and shutil.which("xdotool") is None:
        print("start_bench: the played session needs xdotool (apt-get install xdotool), "
              "or --sessions 0", file=sys.stderr)
        return 1

    try:
        with Display(args.display) as display:
            runs, renderers = measure(args, display.name)
    except BenchError as e:
        print(f"start_bench: {e}", file=sys.stderr)
        return 1

    med, figures = summary(runs)
    renderer = {k: sorted(str(r) for r in v) for k, v in renderers.items()}
    print(f"{args.width} × {args.height} on display {display.name}, {args.rounds} rounds, "
          f"{args.sessions} played sessions; renderer: empty window {', '.join(renderer['empty'])}, "
          f"game {', '.join(renderer['game'])}")
    if renderer["empty"] != renderer["game"]:
        print("start_bench: the game and the empty window drew with different renderers", file=sys.stderr)
    print(table(table_rows(med, figures), ("figure", "target", "measured (median)", "verdict")))
    print()
    print(table([(kind, f"{m['start_s'] * 1000:.1f} ms", f"{m['peak_mib']:.1f} MiB", str(len(runs[kind])))
                 for kind, m in med.items()], ("spawns", "start (median)", "peak RSS (median)", "count")))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"size": [args.width, args.height], "display": display.name, "rounds": args.rounds,
                       "sessions": args.sessions, "renderer": renderer,
                       "targets": {"start_ratio": START_RATIO_TARGET, "memory_mib": MEMORY_MIB_TARGET,
                                   "session_over_one_texture_mib": SESSION_OVER_ONE_TEXTURE_MIB_TARGET},
                       "median": med, "figures": figures, "runs": runs}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
