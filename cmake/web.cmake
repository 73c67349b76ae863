# The browser build: the `web` preset, Debian's emscripten. The game library
# (core, scripts, scene) and the platform layer compile unchanged; the
# backend is src/platform/web, the page and its JS layer are web/. The
# pictures, sounds and font come from the desktop build's asset folder (the
# synthesiser and the font cutter are host programs), staged plain: the
# browser rasterises the SVG art and decodes the clips itself, and the server
# or the service worker sends it all compressed. The package holds what the
# first menu frame needs: the font, its art (assets/web/first_frame_art.txt
# names it) and the clips' lengths. The rest of the art is one file of the
# site and the clips are files of their own, fetched behind the first frame.
set(VURMAKLINE_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH
    "The desktop build's asset folder the web build ships")
# The table of the clips' lengths is written by a host program of the desktop
# build (tools/clip_lengths): the game starts with it while its clips are
# still on the way.
set(VURMAKLINE_CLIP_LENGTHS "${CMAKE_SOURCE_DIR}/build/release/tools/clip_lengths/clip_lengths" CACHE FILEPATH
    "The desktop build's clip_lengths program")
# The home screen's icons and the install dialog's screenshots are drawn by
# the desktop build too: its icon rasteriser (tools/svgshot) and its headless
# game's shots (scripts/web_install_art.py).
set(VURMAKLINE_SVGSHOT "${CMAKE_SOURCE_DIR}/build/release/tools/svgshot/svgshot" CACHE FILEPATH
    "The desktop build's svgshot program")
set(VURMAKLINE_HEADLESS_GAME "${CMAKE_SOURCE_DIR}/build/release/vurmakline" CACHE FILEPATH
    "The desktop build's game, whose headless mode shoots the install dialog's screenshots")
if(NOT EXISTS "${VURMAKLINE_WEB_ASSETS}/art" OR NOT EXISTS "${VURMAKLINE_WEB_ASSETS}/sound"
   OR NOT EXISTS "${VURMAKLINE_CLIP_LENGTHS}" OR NOT EXISTS "${VURMAKLINE_SVGSHOT}"
   OR NOT EXISTS "${VURMAKLINE_HEADLESS_GAME}")
  message(FATAL_ERROR "No asset folder at ${VURMAKLINE_WEB_ASSETS}, or no ${VURMAKLINE_CLIP_LENGTHS}, "
                      "${VURMAKLINE_SVGSHOT} or ${VURMAKLINE_HEADLESS_GAME}: build them first (cmake --preset release && "
                      "cmake --build --preset release --target game_assets clip_lengths svgshot vurmakline)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# nlohmann-json is header-only: the host's copy, alone, on the include path.
find_path(VK_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VK_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${VK_HOST_HEADERS}")
file(CREATE_LINK "${VK_JSON_INCLUDE}/nlohmann" "${VK_HOST_HEADERS}/nlohmann" SYMBOLIC)

set(VK_SRC "${CMAKE_SOURCE_DIR}/src")
add_compile_options(-Wall -Wextra -Wpedantic)

file(GLOB VK_PLATFORM_SOURCES CONFIGURE_DEPENDS ${VK_SRC}/platform/*.cpp ${VK_SRC}/platform/headless/*.cpp)
add_library(vk_platform STATIC ${VK_PLATFORM_SOURCES})
target_include_directories(vk_platform PUBLIC ${VK_SRC})
# The art is staged plain, so the platform's gzip reader gets a stand-in.
target_include_directories(vk_platform PRIVATE ${VK_SRC}/platform/web/plain_art)

configure_file(${VK_SRC}/core/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/core/build_settings.h @ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/game_sources.cmake)
vk_game_sources(VK_GAME_SOURCES ${VK_SRC})
add_library(vk_game STATIC ${VK_GAME_SOURCES})
target_include_directories(vk_game PUBLIC ${VK_SRC} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(vk_game PUBLIC vk_platform)

# The seam as on the desktop (cmake/platform_seam.cmake); the platform layer
# here holds the headless backend, and reaches the web backend's stand-in for
# zlib only.
set(VK_PYTHON ${Python3_EXECUTABLE})
include(${CMAKE_CURRENT_LIST_DIR}/platform_seam.cmake)
vk_platform_seam(GAME SOURCE_DIR ${VK_SRC} TARGETS vk_game)
vk_platform_seam(PLATFORM SOURCE_DIR ${VK_SRC} TARGETS vk_platform ALLOW platform/web/plain_art)

# What of src/app a browser game needs: the game, the scripted mode's
# script and dump, the reader of the options; the command line and the
# desktop runs stay out.
set(VK_WEB_APP_SOURCES game.cpp headless_game.cpp state_dump.cpp script_file.cpp script_input.cpp script_play.cpp input_text.cpp
    option_reader.cpp run_setup.cpp ad_frame.cpp recording.cpp session_recorder.cpp
    kept_sessions.cpp)
list(TRANSFORM VK_WEB_APP_SOURCES PREPEND ${VK_SRC}/app/)
file(GLOB VK_WEB_SOURCES CONFIGURE_DEPENDS ${VK_SRC}/platform/web/*.cpp ${VK_SRC}/platform/web/plain_art/*.cpp
     ${VK_SRC}/app/web/*.cpp)

set(VK_SITE "${CMAKE_BINARY_DIR}/site")
set(VK_STAGED "${CMAKE_BINARY_DIR}/staged-assets")
set(VK_FIRST_FRAME_ART "${CMAKE_SOURCE_DIR}/assets/web/first_frame_art.txt")
# Staged at every build (the desktop's assets may have changed); the stamp
# changes, and the program is packed again, only when a file did.
add_custom_target(web_assets
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/web_site.py assets ${VURMAKLINE_WEB_ASSETS} ${VK_STAGED}
          ${VK_SITE}/sound ${VURMAKLINE_CLIP_LENGTHS} ${VK_FIRST_FRAME_ART} ${VK_SITE}/vurmakline.art.data
  BYPRODUCTS ${VK_STAGED}/.staged ${VK_SITE}/vurmakline.art.data
  COMMENT "Staging the asset folder for the browser")

add_executable(vurmakline ${VK_WEB_APP_SOURCES} ${VK_WEB_SOURCES})
target_include_directories(vurmakline PRIVATE ${VK_HOST_HEADERS})
target_link_libraries(vurmakline PRIVATE vk_game)
add_dependencies(vurmakline web_assets)
set(VK_EXPORTS _main _malloc _free _vk_start _vk_frame _vk_render _vk_pointer _vk_back _vk_focus
    _vk_run_script _vk_script_option _vk_script_options_clear _vk_script_art _vk_dump _vk_art_count _vk_art_svg _vk_art_width _vk_art_height _vk_art_words _vk_art_key _vk_art_file
    _vk_art_failed _vk_art_check)
list(JOIN VK_EXPORTS "," VK_EXPORT_LIST)
target_link_options(vurmakline PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web -sINVOKE_RUN=0
  "-sEXPORTED_FUNCTIONS=[${VK_EXPORT_LIST}]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAP32,HEAPU8]"
  # The package's files one by one, in the order of their names (the staging's
  # list): the same sources pack the same bytes.
  "@${VK_STAGED}/.staged")
set_target_properties(vurmakline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VK_SITE}
                      LINK_DEPENDS ${VK_STAGED}/.staged)

# What the manifest shows of the game when it is installed: the icons and the
# screenshots, made again when their art, the script or a program changed.
set(VK_INSTALL_ART "${CMAKE_BINARY_DIR}/install-art")
set(VK_INSTALL_ART_FILES icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png
    screenshot-menu.png screenshot-run.png)
list(TRANSFORM VK_INSTALL_ART_FILES PREPEND ${VK_INSTALL_ART}/)
set(VK_ICON_ART ${CMAKE_SOURCE_DIR}/assets/desktop/com.brimwoldep.vurmakline.svg)
set(VK_MASKABLE_ART ${CMAKE_SOURCE_DIR}/assets/web/com.brimwoldep.vurmakline-maskable.svg)
add_custom_command(OUTPUT ${VK_INSTALL_ART_FILES}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/web_install_art.py ${VURMAKLINE_SVGSHOT}
          ${VURMAKLINE_HEADLESS_GAME} ${VK_ICON_ART} ${VK_MASKABLE_ART} ${VK_INSTALL_ART}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web_install_art.py ${VURMAKLINE_SVGSHOT} ${VURMAKLINE_HEADLESS_GAME}
          ${VK_ICON_ART} ${VK_MASKABLE_ART} ${VK_STAGED}/.staged
  COMMENT "Drawing the home screen's icons and the install dialog's screenshots")
add_custom_target(web_install_art DEPENDS ${VK_INSTALL_ART_FILES})
add_dependencies(web_install_art web_assets)

# The page: our files beside the build's, and the service worker's list of
# every file under a name made of their contents.
file(GLOB VK_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_target(web_site ALL
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/web_site.py page ${CMAKE_SOURCE_DIR}/web
          ${VK_ICON_ART} ${VK_SITE} ${VK_INSTALL_ART}
  DEPENDS vurmakline web_install_art ${VK_PAGE_FILES} ${CMAKE_SOURCE_DIR}/scripts/web_site.py
  COMMENT "Writing the page and its service worker")
