#!/usr/bin/env bash
# Builds the browser game and runs its tests in Debian's Chromium
# (tests/web: a phone's whole run, offline start, a throwing localStorage,
# and the scripted session against the desktop's headless mode, which the
# release preset builds).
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
cd tests/web
node --test --test-concurrency=1 ./*.test.mjs
