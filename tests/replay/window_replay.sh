#!/bin/bash
# Usage: window_replay.sh PATH-TO-VURMAKLINE
# Plays a run in the real window under Xvfb with real input from xdotool
# (START, the wheel, the arrow keys, the stop dialog, a wreck against the
# roadside, the end screen's tap, the quit dialog), then replays the session
# the game kept in its data folder headless, and checks that every frame's
# state is the window's: the distance, the frame of the wreck, the record
# and every shared field. Then watches the kept session in the window
# (--replay) until Escape ends it: its frames are the session's too.
set -u
game=${1:?usage: window_replay.sh PATH-TO-VURMAKLINE}
here=$(cd "$(dirname "$0")" && pwd)
# An AddressSanitizer build: the system libraries' process-lifetime
# allocations the windowed smoke test also lets pass (SDL's D-Bus).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/../smoke/lsan.supp:print_suppressions=0"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vk-replay-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir "$tmp/data"

# The player's part, against the window of 480 x 800 (y from the top). The
# game's step is a fixed 0.05 s so the run is over in seconds.
cat >"$tmp/play.sh" <<'PLAY'
set -u
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name 'Vurmakline' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window" >&2; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1.5
at() { xdotool mousemove --window "$wid" "$1" "$2"; }
at 240 712; xdotool click 1                 # START
sleep 1.5
at 240 740; xdotool mousedown 1              # the wheel, turned right and back
for x in 250 262 274 262 250 240; do sleep 0.15; at "$x" 740; done
xdotool mouseup 1
xdotool keydown Left; sleep 0.4; xdotool keyup Left       # the arrows
xdotool key Escape; sleep 0.6; xdotool key Return         # the stop dialog, NO: on
sleep 0.3
xdotool keydown Right; sleep 9; xdotool keyup Right       # into the roadside until wrecked
sleep 4
at 240 400; xdotool click 1                 # the end screen's tap
sleep 1
xdotool key Escape; sleep 0.5; xdotool key Left; sleep 0.2; xdotool key Return   # quit: YES
PLAY
# The watcher's part: Escape a while into the session.
cat >"$tmp/watch.sh" <<'WATCH'
for _ in $(seq 100); do
  wid=$(xdotool search --name 'Vurmakline' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 4
xdotool key Escape
WATCH

ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  timeout 90 xvfb-run -a -s "-screen 0 1080x1920x24" sh -c '
    "$1" --size 480x800 --dt 0.05 --seed 7 --lang English --network off --data-dir "$2/data" \
      --dump-frames "$2/window.dumps" 2>"$2/stderr" &
    g=$!
    bash "$2/play.sh"; p=$?
    for _ in $(seq 100); do kill -0 $g 2>/dev/null || break; sleep 0.1; done
    kill $g 2>/dev/null
    wait $g; s=$?
    [ $p -eq 0 ] && [ $s -eq 0 ] || exit 99
    "$1" --replay "$2/data/last-session.script" --dump-frames "$2/watched.dumps" 2>>"$2/stderr" &
    g=$!
    bash "$2/watch.sh"
    for _ in $(seq 30); do kill -0 $g 2>/dev/null || break; sleep 0.1; done
    if kill -0 $g 2>/dev/null; then kill $g; exit 98; fi
    wait $g' sh "$game" "$tmp"
status=$?
fail() {
  echo "window_replay: $1" >&2
  echo "--- stderr of the game:" >&2
  cat "$tmp/stderr" >&2
  exit 1
}
[ "$status" -ne 98 ] || fail "Escape did not end watching"
[ "$status" -eq 0 ] || fail "the window exited with status $status"
[ -f "$tmp/data/last-session.script" ] || fail "no last-session.script in the data folder"

python3 "$here/replay_compare.py" "$game" "$tmp/data/last-session.script" "$tmp/window.dumps" "$tmp" \
  "$tmp/watched.dumps" ||
  fail "the replay parted from the window's session"
