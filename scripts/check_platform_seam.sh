#!/usr/bin/env bash
# Usage: check_platform_seam.sh [SRC-FOLDER]   (default: the project's src/)
# Game code goes through the platform layer: no file of SRC-FOLDER outside
# platform/sdl/ (the SDL2 / OpenAL backend) and app/ (which wires the backends
# in) may include an SDL or OpenAL header or a platform/sdl one. Prints each
# such include as FILE:LINE and exits 1 when there is one.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
[ -d "$src" ] || { echo "check_platform_seam: no folder $src" >&2; exit 2; }

# An include line whose header, after any leading folders, is one of SDL's
# (SDL2/..., SDL.h, SDL_image.h ...), OpenAL's (AL/..., al.h, alc.h, alext.h,
# efx*.h) or the backend's (platform/sdl/..., sdl/... from within platform/).
header='([^">]*/)?(SDL2?/|SDL[A-Za-z0-9_]*\.h|AL/|alc?\.h|alext\.h|efx[A-Za-z0-9_-]*\.h|sdl/)'
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]${header}"

found=$(find "$src" -type f \
          -not -path "$src/platform/sdl/*" -not -path "$src/app/*" \
          \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.in' \) \
          -exec grep -nHE "$pattern" {} + || true)
if [ -n "$found" ]; then
  echo "$found"
  echo "check_platform_seam: the includes above go round the platform layer;" \
       "only src/platform/sdl may include SDL, OpenAL or platform/sdl headers" >&2
  exit 1
fi
