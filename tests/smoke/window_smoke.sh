#!/bin/sh
# Usage: window_smoke.sh PATH-TO-VURMAKLINE
# Runs the game windowed under Xvfb for 180 frames and checks that it exits
# with status 0, reports nothing from a sanitizer and wrote settings.txt, and
# that --report-start printed its one line when the first frame was shown.
set -u
game=${1:?usage: window_smoke.sh PATH-TO-VURMAKLINE}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vk-smoke-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT INT TERM
data="$tmp/data"
mkdir "$data"

# Xvfb has no GPU: SDL's software renderer draws into the X window directly.
# (Mesa's software GL would do the same work, but its driver leaks at unload
# and LeakSanitizer cannot name it, so no suppression can cover it.)
here=$(cd "$(dirname "$0")" && pwd)
ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy \
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp:print_suppressions=0" \
  timeout 90 xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$game" --frames 180 --report-start --data-dir "$data" >"$tmp/stdout" 2>"$tmp/stderr"
status=$?

fail() {
  echo "window_smoke: $1" >&2
  echo "--- stderr of the game:" >&2
  cat "$tmp/stderr" >&2
  exit 1
}

[ "$status" -eq 0 ] || fail "the game exited with status $status"
if grep -Eq 'Sanitizer|runtime error:' "$tmp/stderr"; then
  fail "a sanitizer reported a problem"
fi
reports=$(grep -c . "$tmp/stdout")
first=$(grep -Ec '^first frame [0-9]+\.[0-9]{9}$' "$tmp/stdout")
[ "$reports" -eq 1 ] && [ "$first" -eq 1 ] ||
  fail "--report-start printed $(head -c 300 "$tmp/stdout"), not one 'first frame <seconds>' line"
grep -q '^vurmakline: renderer software$' "$tmp/stderr" || fail "--report-start did not name the renderer"
[ -f "$data/settings.txt" ] || fail "no settings.txt in the data folder"
settings=$(grep -Ec '^[A-Za-z0-9_.]+=-?[0-9]+$' "$data/settings.txt")
[ "$settings" -ge 10 ] || fail "settings.txt holds $settings settings, not the game's ten"
echo "window_smoke: 180 frames in the window, $settings settings written"
