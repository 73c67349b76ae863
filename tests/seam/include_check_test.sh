#!/usr/bin/env bash
# Usage: include_check_test.sh PYTHON PATH-TO-platform_seam.py
# Runs the seam check over one-file source trees and compares its verdict with
# the expected one; a caught include must be reported with its file and line.
set -u
python=${1:?usage: include_check_test.sh PYTHON PATH-TO-platform_seam.py}
checker=${2:?usage: include_check_test.sh PYTHON PATH-TO-platform_seam.py}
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
  'caught|player/car_sound.cpp|#include <vorbis/vorbisfile.h>'
  'caught|platform/ogg_vorbis.cpp|#include <ogg/ogg.h>'
  'caught|game/game_scene.cpp|#include "platform/sdl/sdl_backend.h"'
  'caught|player/my_car.cpp|#include <platform/sdl/sdl_backend.h>'
  'caught|player/my_car.cpp|#include "../platform/sdl/sdl_backend.h"'
  'caught|scene/run_scene.cpp|#include "../platform/sdl/scene_drawer.h"'
  'caught|platform/engine.cpp|#include "sdl/sdl_handles.h"'
  'caught|platform/headless/headless_audio.cpp|#include "../sdl/sdl_handles.h"'
  'caught|platform/headless/headless_audio.cpp|#include <AL/alc.h>'
  'caught|core/build_settings.h.in|#include <SDL2/SDL_version.h>'
  'caught|menu/meny.cpp|#include /* the window */ <SDL2/SDL.h>'
  'caught|menu/meny.cpp|/* the window */ #include <SDL2/SDL.h>'
  'caught|run/stop_game.cpp|#include VK_WINDOW_HEADER'
  'passes|platform/sdl/sdl_window.cpp|#include <SDL2/SDL.h>'
  'passes|platform/sdl/pictures/svg_raster.cpp|#include <SDL2/SDL.h>'
  'passes|platform/sdl/openal_audio.cpp|#include <AL/al.h>'
  'passes|app/window_run.cpp|#include "platform/sdl/sdl_backend.h"'
  'passes|run/stop_game.cpp|#include "platform/engine.h"'
  'passes|platform/headless/headless_audio.cpp|#include "platform/headless/headless_audio.h"'
  'passes|run/stop_game.cpp|// #include <SDL2/SDL.h> is what this file must not do'
  'passes|run/stop_game.cpp|/* #include <SDL2/SDL.h> */'
  'passes|run/stop_game.cpp|const char* kLine = "#include <SDL2/SDL.h>";'
  'passes|core/language.h|#include <algorithm>'
  'passes|road/doroga.cpp|#include "road/salt.h"'
  'passes|road/doroga.cpp|#include "sdl/salt.h"'
)

failures=0
n=0
# check ROOT FILE VERDICT FIRST-REPORTED-LINE-NUMBER TEXT
check() {
  local root=$1 file=$2 verdict=$3 at=$4 text=$5 out status
  n=$((n + 1))
  out=$("$python" "$checker" "$root" 2>&1 >/dev/null)
  status=$?
  if [ "$verdict" = caught ]; then
    if [ "$status" -ne 1 ]; then
      echo "not caught (status $status): $file: $text"
      failures=$((failures + 1))
    elif [[ "$out" != "$root/$file:$at: "* ]]; then
      echo "caught, but reported as '$out': $file: $text"
      failures=$((failures + 1))
    fi
  elif [ "$status" -ne 0 ]; then
    echo "wrongly caught (status $status): $file: $text: $out"
    failures=$((failures + 1))
  fi
}

for c in "${cases[@]}"; do
  IFS='|' read -r verdict file line <<<"$c"
  root="$tmp/$n/src"
  mkdir -p "$(dirname "$root/$file")"
  printf '#pragma once\n%s\n' "$line" >"$root/$file"
  check "$root" "$file" "$verdict" 2 "$line"
done

# Includes over more than one line: a continued directive is one include; one
# inside a block comment or a raw string is none.
# verdict | the line reported | the lines after the first
multi=(
  'caught|2|#include \\\n  <SDL2/SDL.h>'
  'caught|3|/* a comment\n   that ends */ #include <SDL2/SDL.h>'
  'passes|-|/* a comment\n#include <SDL2/SDL.h>\n*/'
  'passes|-|const char* kSample = R"svg(\n#include <SDL2/SDL.h>\n)svg";'
)
for c in "${multi[@]}"; do
  IFS='|' read -r verdict at text <<<"$c"
  root="$tmp/$n/src"
  mkdir -p "$root/run"
  printf "#pragma once\n$text\n" >"$root/run/sample.cpp"
  check "$root" run/sample.cpp "$verdict" "$at" "$text"
done

# Every offending file is reported, not only the first.
root="$tmp/two/src"
mkdir -p "$root/run" "$root/menu"
echo '#include <SDL2/SDL.h>' >"$root/run/a.cpp"
echo '#include <AL/al.h>' >"$root/menu/b.cpp"
reported=$("$python" "$checker" "$root" 2>&1 >/dev/null | wc -l)
n=$((n + 1))
if [ "$reported" -ne 2 ]; then
  echo "two offending files, $reported reported"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "include_check_test: $failures of $n cases failed"
  exit 1
fi
echo "include_check_test: $n cases"
