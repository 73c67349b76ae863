#!/usr/bin/env bash
# Usage: include_check_test.sh PATH-TO-check_platform_seam.sh
# Runs the checker over one-file source trees and compares its verdict with
# the expected one; a caught include must be reported with its file and line.
set -u
checker=${1:?usage: include_check_test.sh PATH-TO-check_platform_seam.sh}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vk-seam-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT INT TERM

# verdict | file in the tree | its second line
cases=(
  'caught|run/stop_game.cpp|#include <SDL2/SDL.h>'
  'caught|core/screen.h|#include "SDL2/SDL_render.h"'
  'caught|menu/meny.cpp|#  include <SDL.h>'
  'caught|player/car_sound.cpp|#include <SDL_image.h>'
  'caught|road/doroga.cpp|#include <AL/al.h>'
  'caught|effects/smoke.cpp|#include <alc.h>'
  'caught|ads/banner.cpp|#include <AL/efx-presets.h>'
  'caught|scene/game_scene.cpp|#include "platform/sdl/sdl_backend.h"'
  'caught|scene/run_scene.cpp|#include "../platform/sdl/scene_drawer.h"'
  'caught|platform/engine.cpp|#include "sdl/sdl_handles.h"'
  'caught|platform/headless/headless_audio.cpp|#include <AL/alc.h>'
  'caught|core/build_settings.h.in|#include <SDL2/SDL_version.h>'
  'passes|platform/sdl/sdl_window.cpp|#include <SDL2/SDL.h>'
  'passes|platform/sdl/openal_audio.cpp|#include <AL/al.h>'
  'passes|app/window_run.cpp|#include "platform/sdl/sdl_backend.h"'
  'passes|run/stop_game.cpp|#include "platform/engine.h"'
  'passes|platform/headless/headless_audio.cpp|#include "platform/headless/headless_audio.h"'
  'passes|run/stop_game.cpp|// #include <SDL2/SDL.h> is what this file must not do'
  'passes|core/language.h|#include <algorithm>'
  'passes|road/doroga.cpp|#include "road/salt.h"'
)

failures=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r verdict file line <<<"$c"
  n=$((n + 1))
  root="$tmp/$n/src"
  mkdir -p "$(dirname "$root/$file")"
  printf '#pragma once\n%s\n' "$line" >"$root/$file"
  out=$(bash "$checker" "$root" 2>/dev/null)
  status=$?
  if [ "$verdict" = caught ]; then
    if [ "$status" -ne 1 ]; then
      echo "not caught (status $status): $file: $line"
      failures=$((failures + 1))
    elif [ "$out" != "$root/$file:2:$line" ]; then
      echo "caught, but reported as '$out': $file: $line"
      failures=$((failures + 1))
    fi
  elif [ "$status" -ne 0 ]; then
    echo "wrongly caught (status $status): $file: $line"
    failures=$((failures + 1))
  fi
done

# Every offending file is reported, not only the first.
root="$tmp/two/src"
mkdir -p "$root/run" "$root/menu"
echo '#include <SDL2/SDL.h>' >"$root/run/a.cpp"
echo '#include <AL/al.h>' >"$root/menu/b.cpp"
reported=$(bash "$checker" "$root" 2>/dev/null | wc -l)
if [ "$reported" -ne 2 ]; then
  echo "two offending files, $reported reported"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "include_check_test: $failures of $((n + 1)) cases failed"
  exit 1
fi
echo "include_check_test: $((n + 1)) cases"
