#!/usr/bin/env bash
# Builds the browser game and serves it on 127.0.0.1, printing the address to
# open: bash scripts/web.sh [--port N] (default 8080; 0 takes a free one).
# --build-only builds without serving.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "web.sh: unknown option $1 (--port N, --build-only)" >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
# The pictures, sounds and font are the desktop build's (host programs write
# them), and so are the table of the clips' lengths and the home screen's
# icons and screenshots (its icon rasteriser and its headless game).
cmake --preset release >/dev/null
cmake --build --preset release --target game_assets clip_lengths svgshot vurmakline -j"$jobs" >/dev/null
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
if [ "$serve" = 1 ]; then
  exec python3 scripts/web_serve.py --port "$port" build/web/site
fi
