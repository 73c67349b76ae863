# The platform seam. Game code reaches SDL, OpenAL, Ogg Vorbis, GL and the
# browser only through the platform layer, and the platform layer reaches
# none of them: only a backend (src/platform/sdl, src/platform/web) does, and
# only the program that wires the backends in (src/app) includes a backend's
# headers. The build checks what the compiler really opened: every object of
# a sealed library is compiled through cmake/platform_seam.py, which reads the
# object's dependency file and fails the compile, naming the source and the
# header, when a header's real path (links followed) lies where the library
# may not reach. Since the check is part of the compile, it runs again
# whenever the object is rebuilt, that is whenever one of its headers changes.

if(NOT VK_PYTHON)
  find_program(VK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(VK_PYTHON NAMES python3)
endif()
if(NOT VK_PYTHON)
  message(FATAL_ERROR "python3 not found: install it (scripts/setup.sh)")
endif()

set(VK_SEAM_CHECKER ${CMAKE_CURRENT_LIST_DIR}/platform_seam.py)
# What a sealed library may not reach besides the packages' headers.
set(VK_SEAM_GAME_FORBIDS platform/sdl platform/headless platform/web)
set(VK_SEAM_GAME_MESSAGE "game code must go through the platform layer")
set(VK_SEAM_PLATFORM_FORBIDS platform/sdl platform/web)
set(VK_SEAM_PLATFORM_MESSAGE "the platform layer must not reach a backend or its packages")
# Libraries a sealed library may not link, itself or through another.
set(VK_SEAM_FORBIDDEN_LINKS "^(-l)?(lib)?(SDL2|SDL2_image|SDL2_ttf|openal|OpenAL|vorbis|vorbisfile|vorbisenc|ogg|GL|EGL|GLESv2)$|^(SDL2|SDL2_image|SDL2_ttf)::|^PkgConfig::(OPENAL|VORBIS|VORBISFILE|VORBISENC|OGG)$|^vk_sdl$")
set(VK_SEAM_PACKAGE_INCLUDES "/(SDL|SDL2|AL|vorbis|ogg|GL|GLES2|EGL|emscripten)/?$")

# vk_platform_seam(GAME|PLATFORM SOURCE_DIR src TARGETS target... [ALLOW folder...])
# seals the targets: GAME for the game library (no backend at all, the
# headless one neither), PLATFORM for the platform layer's own libraries (no
# SDL or browser backend). ALLOW names folders of src inside a forbidden one
# that the targets may still reach.
function(vk_platform_seam)
  cmake_parse_arguments(S "GAME;PLATFORM" "SOURCE_DIR" "TARGETS;ALLOW" ${ARGN})
  if(S_GAME AND NOT S_PLATFORM)
    set(forbid ${VK_SEAM_GAME_FORBIDS})
    set(text "${VK_SEAM_GAME_MESSAGE}")
  elseif(S_PLATFORM AND NOT S_GAME)
    set(forbid ${VK_SEAM_PLATFORM_FORBIDS})
    set(text "${VK_SEAM_PLATFORM_MESSAGE}")
  else()
    message(FATAL_ERROR "vk_platform_seam: say GAME or PLATFORM")
  endif()
  if(NOT IS_DIRECTORY "${S_SOURCE_DIR}" OR NOT S_TARGETS)
    message(FATAL_ERROR "vk_platform_seam: SOURCE_DIR must be a folder, and TARGETS given")
  endif()
  set(launcher ${VK_PYTHON} ${VK_SEAM_CHECKER} --root ${S_SOURCE_DIR} --message "${text}")
  set(before "")
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(before ";${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
  foreach(folder ${forbid})
    list(APPEND launcher --forbid ${folder})
  endforeach()
  foreach(folder ${S_ALLOW})
    list(APPEND launcher --allow ${folder})
  endforeach()
  foreach(target ${S_TARGETS})
    # A launcher the build already has (ccache) runs the compiler for the check.
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher};--${before}")
    # A changed check checks every object again.
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${VK_SEAM_CHECKER})
    # Links and include folders can be added later, anywhere: look once the
    # whole project is read.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
      CALL _vk_seam_check_target [[${target}]] [[${S_SOURCE_DIR}]] [[${forbid}]] [[${S_ALLOW}]] [[${text}]])")
  endforeach()
endfunction()

# The libraries `target` links, itself and through the libraries it links.
function(_vk_seam_link_closure target seen out)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${property})
    foreach(item ${items})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(NOT item OR item IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${item}")
      if(TARGET "${item}")
        _vk_seam_link_closure("${item}" "${seen}" seen)
      endif()
    endforeach()
  endforeach()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Fails the configuration when `target` links SDL, OpenAL, Ogg Vorbis, GL or
# the SDL backend, or has an include folder of a backend or of those packages:
# the game library cannot even name their headers the short way.
function(_vk_seam_check_target target src forbid allow text)
  _vk_seam_link_closure(${target} "" linked)
  foreach(item ${linked})
    get_filename_component(name "${item}" NAME_WE)
    if(item MATCHES "${VK_SEAM_FORBIDDEN_LINKS}" OR name MATCHES "${VK_SEAM_FORBIDDEN_LINKS}")
      message(FATAL_ERROR "platform seam: ${target} links ${item}: ${text}")
    endif()
  endforeach()
  get_target_property(folders ${target} INCLUDE_DIRECTORIES)
  foreach(item ${linked})
    if(TARGET "${item}")
      get_target_property(more ${item} INTERFACE_INCLUDE_DIRECTORIES)
      list(APPEND folders ${more})
    endif()
  endforeach()
  foreach(folder ${folders})
    string(GENEX_STRIP "${folder}" folder)
    if(NOT folder)
      continue()
    endif()
    file(REAL_PATH "${folder}" real)
    set(reached FALSE)
    if(real MATCHES "${VK_SEAM_PACKAGE_INCLUDES}")
      set(reached TRUE)
    endif()
    foreach(f ${forbid})
      file(REAL_PATH "${src}/${f}" f)
      string(FIND "${real}/" "${f}/" at)
      if(at EQUAL 0)
        set(reached TRUE)
      endif()
    endforeach()
    foreach(a ${allow})
      file(REAL_PATH "${src}/${a}" a)
      string(FIND "${real}/" "${a}/" at)
      if(at EQUAL 0)
        set(reached FALSE)
      endif()
    endforeach()
    if(reached)
      message(FATAL_ERROR "platform seam: ${target} has the include folder ${folder}: ${text}")
    endif()
  endforeach()
endfunction()
