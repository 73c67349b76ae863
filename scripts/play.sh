#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Arguments go to the game
# (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target vurmakline
exec ./build/release/vurmakline "$@"
