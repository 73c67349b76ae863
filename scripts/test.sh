#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised build and the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, each with the windowed
# smoke test under a virtual X server; then the browser build in Chromium
# (scripts/web_test.sh); then each fuzz target for a short while
# (scripts/fuzz.sh, clang).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
for preset in release asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
echo "== web =="
bash scripts/web_test.sh
echo "== fuzz =="
bash scripts/fuzz.sh --seconds 20
