#!/usr/bin/env python3
"""Usage: replay_compare.py GAME RECORDING WINDOW_DUMPS TMPDIR [WATCHED_DUMPS]

Replays RECORDING headless with a dump after every frame and holds each
frame's state against the window's (WINDOW_DUMPS, one dump a frame from
--dump-frames): every shared field and the store equal. Checks that the
session did what the player's part meant it to (a run, the stop dialog, a
wreck, back in the menu with a record) and prints the distance, the frame of
the wreck and the record. WATCHED_DUMPS, the window's dumps while it played the recording
for watching and was ended by Escape, must be the first frames of the session.
"""
import json
import subprocess
import sys


def with_dumps(text):
    """The recording with a `dump` after each of its frames."""
    lines = text.splitlines()
    head = [l for l in lines if not l[:1].isdigit()]
    body = [l for l in lines if l[:1].isdigit()]
    last = int(body[-1].split()[0])
    out, frame = list(head), 0
    for line in body:
        f = int(line.split()[0])
        while frame < f:
            out.append(f"{frame} dump")
            frame += 1
        out.append(line)
    while frame <= last:
        out.append(f"{frame} dump")
        frame += 1
    # The closing line stays last: it ends the run after its frame's dump.
    closing = [l for l in out if l.split()[1:2] in (["quit"], ["cut"])]
    out = [l for l in out if l not in closing] + closing
    return "\n".join(out) + "\n"


def main():
    game, recording, window_dumps, tmp = sys.argv[1:5]
    script = f"{tmp}/with_dumps.script"
    with open(recording) as f, open(script, "w") as out:
        out.write(with_dumps(f.read()))
    run = subprocess.run([game, "--headless", "--script", script], capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        print(f"the replay exited with {run.returncode}: {run.stderr}", file=sys.stderr)
        return 1
    replay = [json.loads(l) for l in run.stdout.splitlines()]
    window = [json.loads(l) for l in open(window_dumps)]
    if len(replay) < len(window):
        print(f"the replay has {len(replay)} frames, the window {len(window)}", file=sys.stderr)
        return 1
    pairs = list(zip(window, replay))
    if len(sys.argv) > 5:
        watched = [json.loads(l) for l in open(sys.argv[5])]
        if not 60 < len(watched) < len(window) - 60:
            print(f"watching showed {len(watched)} of {len(window)} frames: Escape did not end it", file=sys.stderr)
            return 1
        pairs += list(zip(window, watched))
    for w, r in pairs:
        for part in ("frame", "shared", "store"):
            if w[part] != r[part]:
                diff = part
                if part == "shared":
                    diff = [k for k in w[part] if w[part][k] != r[part].get(k)][:5]
                print(f"frame {w['frame']}: the replay's {part} is not the window's: {diff}", file=sys.stderr)
                return 1

    def field(d, name):
        return d["shared"][f"BasicModule.{name}"]

    wreck = next((d["frame"] for d in window if field(d, "isprCar") <= 0), None)
    ran = any(field(d, "faza_Game") == 2 for d in window)
    stopped = any(field(d, "opros_Stop") for d in window)
    last = window[-1]
    record = max(v for k, v in last["store"].items() if k.startswith("recordDistance")) if isinstance(
        last["store"], dict) else None
    lacks = [what for what, ok in (("a run", ran), ("the stop dialog", stopped), ("a wreck", wreck is not None),
                                   ("the menu at the end", field(last, "faza_Game") == 1),
                                   ("a record", bool(record))) if not ok]
    if lacks:
        print(f"the window's session lacks {', '.join(lacks)}", file=sys.stderr)
        return 1
    watched = f", {len(watched)} watched" if len(sys.argv) > 5 else ""
    print(f"window_replay: {len(window)} frames equal{watched}; wrecked at frame {wreck}, "
          f"distance {field(window[wreck], 'proDistance')}, record {record}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
