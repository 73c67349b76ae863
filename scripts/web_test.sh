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
cd tests/web
# playwright-core from the committed lock file; it downloads no browser.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
node --test --test-concurrency=1 ./*.test.mjs
