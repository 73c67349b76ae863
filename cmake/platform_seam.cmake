# The platform seam. Game code reaches SDL, OpenAL and the Ogg Vorbis decoder
# only through the platform layer: only src/platform/sdl (the vk_sdl library)
# includes their headers, and only the program that wires the backends
# together (src/app) includes platform/sdl ones. cmake/platform_seam.py reads
# every include of the other folders, in every form (quoted, angled, relative
# to the file), and the build of each sealed library runs it first, so an
# include that goes round the layer fails the build.

find_program(VK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VK_PYTHON NAMES python3)
if(NOT VK_PYTHON)
  message(FATAL_ERROR "python3 not found: install it (scripts/setup.sh)")
endif()

# vk_platform_seam(SOURCE_DIR folder TARGETS target...) checks the files of
# `folder` (all but platform/sdl and app) before any of the targets builds.
function(vk_platform_seam)
  cmake_parse_arguments(S "" "SOURCE_DIR" "TARGETS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${S_SOURCE_DIR}/*.h" "${S_SOURCE_DIR}/*.hpp" "${S_SOURCE_DIR}/*.cpp" "${S_SOURCE_DIR}/*.cc"
    "${S_SOURCE_DIR}/*.in")
  string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" root "${S_SOURCE_DIR}")
  list(FILTER sources EXCLUDE REGEX "^${root}/(platform/sdl|app)/")
  set(checker ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/platform_seam.py)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/platform_seam.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${VK_PYTHON} ${checker} ${S_SOURCE_DIR} ${stamp}
    DEPENDS ${checker} ${sources}
    COMMENT "Checking the platform seam"
    VERBATIM)
  add_custom_target(platform_seam DEPENDS ${stamp})
  foreach(target ${S_TARGETS})
    add_dependencies(${target} platform_seam)
  endforeach()
endfunction()
