#!/usr/bin/env bash
# Builds the browser game and runs its tests (tests/web/*.test.mjs, or the
# files named: bash scripts/web_test.sh engines_play.test.mjs): a phone's
# whole run, offline start, a throwing localStorage, and the scripted session
# against the desktop's headless mode (which the release preset builds), in
# Debian's Chromium; the engines' tests (engines_*.test.mjs) in Firefox and
# WebKit as well. VK_ENGINES=firefox (a comma-separated list) runs the
# engines' tests in those engines alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
cmake --build --preset release --target vurmakline -j"$jobs" >/dev/null
# playwright-core, and the benchmark's peers (pixi.js, Phaser) whose pages a
# test draws, from the committed lock files; nothing downloads a browser.
for dir in tests/web bench/web; do
  if [ ! -f "$dir/node_modules/.package-lock.json" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
  fi
done
# Every engine is needed: one that is missing fails with its install command.
missing=()
command -v "${CHROMIUM:-chromium}" >/dev/null 2>&1 || missing+=(chromium)
[ -x "${FIREFOX:-/usr/bin/firefox-esr}" ] || missing+=(firefox-esr)
command -v "${WEBKIT_DRIVER:-WebKitWebDriver}" >/dev/null 2>&1 || missing+=(webkit2gtk-driver)
command -v pulseaudio >/dev/null 2>&1 || missing+=(pulseaudio)
{ command -v xvfb-run && command -v Xvfb; } >/dev/null 2>&1 || missing+=(xvfb)
command -v localedef >/dev/null 2>&1 || missing+=(libc-bin)
[ -d /usr/share/i18n/locales ] || missing+=(locales)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web_test: missing ${missing[*]}: apt-get install ${missing[*]} (or bash scripts/setup.sh)" >&2
  exit 1
fi
cd tests/web
files=("$@")
[ ${#files[@]} -gt 0 ] || files=(./*.test.mjs)
# WebKit's MiniBrowser needs an X server: a virtual one, as the desktop's
# windowed smoke test has, unless there is a display.
run=()
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a -s "-screen 0 1280x1024x24")
"${run[@]}" node --test --test-concurrency=1 "${files[@]}"
