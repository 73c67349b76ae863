# The platform seam's cases: each plants one line in a file of a sample tree
# (tests/seam/fixture writes it) and says what the build must refuse, as the
# start of its message ("SOURCE: includes HEADER"), or `-` when the build must
# pass. @SRC@ is the sample's src/, @SAMPLE@ the folder above it; `-> PATH` as
# the line makes the file a link to PATH. `web` cases compile with emscripten.
#
# The sample tree: player/my_car.cpp includes player/car_shape.h (the game
# library), platform/engine.cpp and platform/headless/headless_audio.cpp (the
# platform layer's libraries); beside them player/car_sound.inl includes
# <SDL2/SDL.h>, player/window/ links to /usr/include/SDL2/, player/car_window.h
# to /usr/include/SDL2/SDL.h, player/backend/ to ../platform/sdl/ and
# @SAMPLE@/usr/ to /usr/.
set(VK_SEAM_CASES
  # toolchain | case | planted in | line | refused
  "desktop|package|player/my_car.cpp|#include <SDL2/SDL.h>|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h"
  "desktop|openal|player/my_car.cpp|#include <AL/al.h>|src/player/my_car.cpp: includes /usr/include/AL/al.h"
  "desktop|vorbis|player/my_car.cpp|#include <vorbis/vorbisfile.h>|src/player/my_car.cpp: includes /usr/include/vorbis/vorbisfile.h"
  "desktop|ogg|player/my_car.cpp|#include <ogg/ogg.h>|src/player/my_car.cpp: includes /usr/include/ogg/ogg.h"
  "desktop|gl|player/my_car.cpp|#include <GL/gl.h>|src/player/my_car.cpp: includes /usr/include/GL/gl.h"
  "desktop|short_name|player/my_car.cpp|#include <SDL.h>|src/player/my_car.cpp: includes SDL.h (not found)"
  "desktop|relative|player/my_car.cpp|#include \"../platform/sdl/sdl_backend.h\"|src/player/my_car.cpp: includes @SRC@/platform/sdl/sdl_backend.h"
  "desktop|angled|player/my_car.cpp|#include <platform/sdl/sdl_backend.h>|src/player/my_car.cpp: includes @SRC@/platform/sdl/sdl_backend.h"
  "desktop|headless|player/my_car.cpp|#include \"platform/headless/headless_audio.h\"|src/player/my_car.cpp: includes @SRC@/platform/headless/headless_audio.h"
  "desktop|web_backend|player/my_car.cpp|#include \"platform/web/web_store.h\"|src/player/my_car.cpp: includes @SRC@/platform/web/web_store.h"
  "desktop|plain_art|player/my_car.cpp|#include \"platform/web/plain_art/zlib.h\"|src/player/my_car.cpp: includes @SRC@/platform/web/plain_art/zlib.h"
  "desktop|include_next|player/my_car.cpp|#include_next <SDL2/SDL.h>|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h"
  "desktop|digraph|player/my_car.cpp|%:include <SDL2/SDL.h>|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h"
  "desktop|import|player/my_car.cpp|#import <SDL2/SDL.h>|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h"
  "desktop|macro|player/my_car.cpp|#define VK_WINDOW <SDL2/SDL.h>\n#include VK_WINDOW|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h"
  "desktop|inl|player/my_car.cpp|#include \"player/car_sound.inl\"|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h"
  "desktop|game_header|player/car_shape.h|#include <SDL2/SDL.h>|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h"
  "desktop|linked_folder|player/my_car.cpp|#include \"player/window/SDL.h\"|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h (opened as @SRC@/player/window/SDL.h)"
  "desktop|linked_header|player/my_car.cpp|#include \"player/car_window.h\"|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h (opened as @SRC@/player/car_window.h)"
  "desktop|linked_backend|player/my_car.cpp|#include \"player/backend/sdl_backend.h\"|src/player/my_car.cpp: includes @SRC@/platform/sdl/sdl_backend.h (opened as @SRC@/player/backend/sdl_backend.h)"
  "desktop|absolute_link|player/my_car.cpp|#include \"@SAMPLE@/usr/include/SDL2/SDL.h\"|src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h (opened as @SAMPLE@/usr/include/SDL2/SDL.h)"
  "desktop|linked_source|player/my_car.cpp|-> ../platform/sdl/sdl_window.cpp|src/player/my_car.cpp: includes @SRC@/platform/sdl/sdl_window.cpp (opened as @SRC@/player/my_car.cpp)"
  "desktop|platform_sdl|platform/engine.cpp|#include \"platform/sdl/sdl_backend.h\"|src/platform/engine.cpp: includes @SRC@/platform/sdl/sdl_backend.h"
  "desktop|platform_web|platform/engine.cpp|#include \"platform/web/web_store.h\"|src/platform/engine.cpp: includes @SRC@/platform/web/web_store.h"
  "desktop|platform_package|platform/engine.cpp|#include <AL/alc.h>|src/platform/engine.cpp: includes /usr/include/AL/alc.h"
  "desktop|headless_sdl|platform/headless/headless_audio.cpp|#include \"../sdl/sdl_backend.h\"|src/platform/headless/headless_audio.cpp: includes @SRC@/platform/sdl/sdl_backend.h"
  "desktop|platform_headless|platform/engine.cpp|#include \"platform/headless/headless_audio.h\"|-"
  "desktop|platform_plain_art|platform/engine.cpp|#include \"platform/web/plain_art/zlib.h\"|-"
  "desktop|clean|player/my_car.cpp|#include \"player/car_shape.h\"\n#include <vector>|-"
  "web|emscripten|player/my_car.cpp|#include <emscripten.h>|src/player/my_car.cpp: includes /usr/share/emscripten/cache/sysroot/include/emscripten.h"
  "web|html5|player/my_car.cpp|#include <emscripten/html5.h>|src/player/my_car.cpp: includes /usr/share/emscripten/cache/sysroot/include/emscripten/html5.h"
  "web|gles|player/my_car.cpp|#include <GLES2/gl2.h>|src/player/my_car.cpp: includes /usr/share/emscripten/cache/sysroot/include/GLES2/gl2.h"
  "web|sdl|player/my_car.cpp|#include <SDL.h>|src/player/my_car.cpp: includes /usr/share/emscripten/cache/sysroot/include/SDL/SDL.h"
  "web|sdl2|player/my_car.cpp|#include <SDL2/SDL.h>|src/player/my_car.cpp: includes SDL2/SDL.h (not found)"
  "web|platform_emscripten|platform/engine.cpp|#include <emscripten.h>|src/platform/engine.cpp: includes /usr/share/emscripten/cache/sysroot/include/emscripten.h"
  "web|clean|platform/engine.cpp|#include \"platform/web/plain_art/zlib.h\"|-"
)
