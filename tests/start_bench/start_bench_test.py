#!/usr/bin/env python3
"""Checks of scripts/start_bench.py.

    start_bench_test.py PATH/TO/start_bench.py [TestCase ...]
"""

import importlib.util
import json
import os
import statistics
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = sys.argv[1]
spec = importlib.util.spec_from_file_location("start_bench", SCRIPT)
start_bench = importlib.util.module_from_spec(spec)
spec.loader.exec_module(start_bench)


class FirstFrameLine(unittest.TestCase):
    def test_the_line_is_read(self):
        cases = [
            ("first frame 12.5\n", 12.5),
            ("first frame 8578.601182058\n", 8578.601182058),
            ("first frame 7\n", 7.0),
            ("loading\nfirst frame 3.25\nbye\n", 3.25),
            ("first frame 3.25   \n", 3.25),
        ]
        for out, seconds in cases:
            with self.subTest(out=out):
                self.assertEqual(start_bench.first_frame_time(out, "p"), seconds)

    def test_a_missing_or_bad_line_is_an_error(self):
        cases = [
            ("", "did not print"),
            ("first frames 3\n", "malformed"),
            ("first frame\n", "malformed"),
            ("first frame soon\n", "malformed"),
            ("first frame -1.5\n", "malformed"),
            ("first frame 1.5 s\n", "malformed"),
            ("the first frame 3\n", "did not print"),
            ("first frame 1\nfirst frame 2\n", "2 'first frame' lines"),
        ]
        for out, message in cases:
            with self.subTest(out=out):
                with self.assertRaises(start_bench.BenchError) as e:
                    start_bench.first_frame_time(out, "the program")
                self.assertIn(message, str(e.exception))
                self.assertIn("the program", str(e.exception))

    def test_the_renderer_is_read_from_the_messages(self):
        cases = [
            ("vk_empty_window: renderer opengl\n", "opengl"),
            ("ALSA lib pcm.c: Unknown PCM default\nvurmakline: renderer software\n", "software"),
            ("vurmakline: no sound device\n", None),
        ]
        for err, name in cases:
            with self.subTest(err=err):
                self.assertEqual(start_bench.renderer_name(err), name)


def runs(starts, peaks):
    return [{"start_s": s, "peak_mib": p} for s, p in zip(starts, peaks)]


class Figures(unittest.TestCase):
    def test_medians_ratios_and_differences(self):
        # Medians: empty 0.2 s and 100 MiB; first start 0.5 s and 150 MiB;
        # later start 0.25 s and 120 MiB; the session 180 MiB; the window
        # with one texture 0.25 s and 110 MiB.
        got = {
            "empty": runs([0.3, 0.1, 0.2], [100, 90, 130]),
            "one_texture": runs([0.25, 0.3, 0.2], [110, 140, 105]),
            "first_start": runs([0.4, 0.5, 9.0], [150, 140, 160]),
            "later_start": runs([0.2, 0.3, 0.25, 0.25], [120, 110, 125, 120]),
            "session": [{"start_s": 1.0, "peak_mib": 180, "played_s": 12.0}],
        }
        med, figures = start_bench.summary(got)
        self.assertAlmostEqual(med["empty"]["start_s"], 0.2)
        self.assertEqual(med["later_start"]["peak_mib"], 120)
        self.assertAlmostEqual(figures["first_start_ratio"], 2.5)
        self.assertAlmostEqual(figures["later_start_ratio"], 1.25)
        self.assertAlmostEqual(figures["first_start_memory_mib"], 50)
        self.assertAlmostEqual(figures["later_start_memory_mib"], 20)
        self.assertAlmostEqual(figures["session_memory_mib"], 80)
        self.assertEqual(med["session"]["played_s"], 12.0)
        self.assertAlmostEqual(figures["one_texture_ratio"], 1.25)
        self.assertAlmostEqual(figures["one_texture_memory_mib"], 10)
        self.assertAlmostEqual(figures["first_start_over_one_texture_ratio"], 2.0)
        self.assertAlmostEqual(figures["later_start_over_one_texture_memory_mib"], 10)
        self.assertAlmostEqual(figures["session_over_one_texture_memory_mib"], 70)
        rows = start_bench.table_rows(med, figures)
        reference = [row for row in rows if row[3] == "reference"]
        self.assertEqual(len(reference), 3)
        self.assertIn("1.25x, +10.0 MiB", reference[0][2])
        self.assertIn("2.00x, +40.0 MiB", reference[1][2])
        # The starts are held against the empty window, the session against both.
        self.assertEqual([row[3] for row in rows if row[3] != "reference"], ["MISSES", "meets", "MISSES",
                                                                           "meets", "MISSES", "MISSES"])
        self.assertIn("+70.0 MiB (180.0 vs 110.0)", rows[5][2])

    def test_the_session_is_held_within_25_mib_of_the_window_drawing_one_texture(self):
        for session, verdict in ((135.0, "meets"), (135.1, "MISSES"), (100.0, "meets")):
            with self.subTest(session=session):
                got = {"empty": runs([0.2], [100]), "one_texture": runs([0.25], [110]),
                       "session": [{"start_s": 1.0, "peak_mib": session, "played_s": 12.0}]}
                med, figures = start_bench.summary(got)
                rows = {row[0]: row for row in start_bench.table_rows(med, figures)}
                row = rows["peak memory over a played session vs the window drawing one texture"]
                self.assertEqual(row[1], "≤ +25 MiB")
                self.assertEqual(row[3], verdict)

    def test_verdicts_hold_the_targets(self):
        got = {
            "empty": runs([0.2], [100]),
            "first_start": runs([0.26], [130]),     # 1.3x, +30 MiB: just meets
            "later_start": runs([0.262], [130.5]),  # over both
            "session": [],
        }
        med, figures = start_bench.summary(got)
        self.assertNotIn("session_memory_mib", figures)
        verdicts = {row[0]: row[3] for row in start_bench.table_rows(med, figures)}
        self.assertEqual(len(verdicts), 4)
        for figure, verdict in verdicts.items():
            with self.subTest(figure=figure):
                self.assertEqual(verdict, "MISSES" if "later" in figure else "meets")


FAKE_GAME = """\
import json, os, resource, sys, time
args = sys.argv[1:]
mode = os.environ.get("VK_FAKE_GAME", "ok")
opt = lambda name: args[args.index(name) + 1]
cache, data = opt("--cache-dir"), opt("--data-dir")
entry = {"argv": args, "cache": cache, "data": data,
         "cache_was_empty": not os.listdir(cache), "data_was_empty": not os.listdir(data)}
open(os.path.join(cache, "pictures"), "w").write("x")
open(os.path.join(data, "settings.txt"), "w").write("soundOn=1\\n")
hold = b"\\x01" * (72 << 20)  # 48 MiB more than the stand-in empty window, every page written
print("vurmakline: renderer fake", file=sys.stderr)
if mode == "fails":
    print("vurmakline: missing or broken asset: art/x.svg", file=sys.stderr)
    sys.exit(3)
if mode == "hangs":
    time.sleep(30)
if mode == "other_clock":
    print("first frame 0.000001", flush=True)
elif mode == "twice":
    print("first frame %.9f\\nfirst frame %.9f" % ((time.clock_gettime(time.CLOCK_MONOTONIC),) * 2), flush=True)
elif mode != "silent":
    print("first frame %.9f" % time.clock_gettime(time.CLOCK_MONOTONIC), flush=True)
entry["peak_kib"] = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
with open(os.environ["VK_FAKE_LOG"], "a") as log:
    log.write(json.dumps(entry) + "\\n")
"""

FAKE_EMPTY = """\
import os, sys, time
if sys.argv[1:] not in (["1080", "1920"], ["1080", "1920", "--one-texture"]):
    sys.exit(2)
print("vk_empty_window: renderer fake", file=sys.stderr)
# Above the bench's own size, which a child's peak starts from at the fork.
hold = b"\\x01" * (24 << 20)
if "--one-texture" in sys.argv:
    if os.environ.get("VK_FAKE_EMPTY") == "no_texture":
        print("vk_empty_window: cannot draw a texture: no GL", file=sys.stderr)
        sys.exit(1)
    texture = b"\\x02" * (16 << 20)  # the driver's cost of one texture, as the stand-in has it
if os.environ.get("VK_FAKE_EMPTY") == "garbled":
    print("first frame soon", flush=True)
else:
    print("first frame %.9f" % time.clock_gettime(time.CLOCK_MONOTONIC), flush=True)
"""


class StandInPrograms(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="vk-start-bench-test-")
        self.addCleanup(self.dir.cleanup)
        self.game = self.program("game", FAKE_GAME)
        self.empty = self.program("empty", FAKE_EMPTY)
        self.log = os.path.join(self.dir.name, "log")

    def program(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w") as f:
            f.write(f"#!{sys.executable}\n" + text)
        os.chmod(path, 0o755)
        return path

    def bench(self, *extra, game="ok", empty="ok"):
        out = os.path.join(self.dir.name, "figures.json")
        env = dict(os.environ, VK_FAKE_LOG=self.log, VK_FAKE_GAME=game, VK_FAKE_EMPTY=empty)
        run = subprocess.run([sys.executable, SCRIPT, "--game", self.game, "--empty-window", self.empty,
                              "--display", ":stand-in", "--sessions", "0", "--json", out] + list(extra),
                             env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=100)
        return run, out

    def logged(self):
        with open(self.log) as f:
            return [json.loads(line) for line in f]

    def test_figures_come_from_each_spawn(self):
        run, out = self.bench("--rounds", "3")
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(out) as f:
            data = json.load(f)
        self.assertEqual({k: len(v) for k, v in data["runs"].items()},
                         {"empty": 3, "one_texture": 3, "first_start": 3, "later_start": 3, "session": 0})
        self.assertEqual(data["renderer"], {"empty": ["fake"], "game": ["fake"]})
        # Each spawn's own peak, as the stand-in game saw it at its end.
        starts = self.logged()
        kept = starts[0]["cache"]  # the warm-up
        seen = {"later_start": [s["peak_kib"] / 1024 for s in starts[1:] if s["cache"] == kept],
                "first_start": [s["peak_kib"] / 1024 for s in starts[1:] if s["cache"] != kept]}
        empty = data["median"]["empty"]
        for kind in ("first_start", "later_start"):
            with self.subTest(kind=kind):
                for measured, own in zip(sorted(r["peak_mib"] for r in data["runs"][kind]), sorted(seen[kind])):
                    self.assertAlmostEqual(measured, own, delta=0.25)
                # The stand-in game holds 48 MiB more than the empty window.
                self.assertGreater(data["figures"][kind + "_memory_mib"], 40)
                self.assertLess(data["figures"][kind + "_memory_mib"], 56)
                self.assertAlmostEqual(data["figures"][kind + "_memory_mib"],
                                       statistics.median(seen[kind]) - empty["peak_mib"], delta=0.25)
                starts_s = [r["start_s"] for r in data["runs"][kind]]
                self.assertAlmostEqual(data["figures"][kind + "_ratio"],
                                       statistics.median(starts_s) / empty["start_s"])
        for kind, runs_of_kind in data["runs"].items():
            for r in runs_of_kind:
                self.assertGreater(r["start_s"], 0)
        # The window with one texture holds 16 MiB more than the empty one.
        self.assertGreater(data["figures"]["one_texture_memory_mib"], 12)
        self.assertLess(data["figures"]["one_texture_memory_mib"], 20)
        self.assertGreater(data["figures"]["later_start_over_one_texture_memory_mib"], 26)
        self.assertLess(data["figures"]["later_start_over_one_texture_memory_mib"], 38)
        self.assertIn("start to first menu frame, first start", run.stdout)
        self.assertIn("for reference: a window drawing one texture", run.stdout)

    def test_first_starts_find_empty_folders_and_later_ones_the_kept(self):
        run, _ = self.bench("--rounds", "3")
        self.assertEqual(run.returncode, 0, run.stderr)
        starts = self.logged()
        for s in starts:
            args = s["argv"]
            self.assertEqual(args[args.index("--size") + 1], "1080x1920")
            self.assertEqual(args[args.index("--frames") + 1], "1")
            self.assertIn("--report-start", args)
        kept = starts[0]["cache"]  # the warm-up
        later = [s for s in starts[1:] if s["cache"] == kept]
        first = [s for s in starts[1:] if s["cache"] != kept]
        self.assertEqual(len(later), 3)
        self.assertEqual(len(first), 3)
        self.assertTrue(all(not s["cache_was_empty"] and not s["data_was_empty"] for s in later))
        self.assertTrue(all(s["cache_was_empty"] and s["data_was_empty"] for s in first))
        self.assertEqual(len({s["cache"] for s in first}), 3)

    def test_a_program_that_fails_its_part_stops_the_bench(self):
        cases = [
            ({"game": "fails"}, ["the game", "exited with status 3", "art/x.svg"]),
            ({"game": "silent"}, ["the game", "did not print"]),
            ({"game": "twice"}, ["the game", "2 'first frame' lines"]),
            ({"game": "other_clock"}, ["the game", "outside its life"]),
            ({"game": "hangs"}, ["the game", "did not end within 2 s"]),
            ({"empty": "garbled"}, ["the empty window", "malformed"]),
            ({"empty": "no_texture"}, ["the window with one texture", "exited with status 1",
                                       "cannot draw a texture"]),
        ]
        for modes, messages in cases:
            with self.subTest(modes=modes):
                run, out = self.bench("--rounds", "1", "--timeout", "2", **modes)
                self.assertEqual(run.returncode, 1)
                self.assertTrue(run.stderr.startswith("start_bench: "), run.stderr)
                for m in messages:
                    self.assertIn(m, run.stderr)
                self.assertFalse(os.path.exists(out))

    def test_a_missing_program_is_named(self):
        self.game = os.path.join(self.dir.name, "no-such-game")
        run, _ = self.bench()
        self.assertEqual(run.returncode, 1)
        self.assertIn("no-such-game is not there", run.stderr)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
