# The platform seam. Game code reaches SDL and OpenAL only through the platform
# layer: only src/platform/sdl (the vk_sdl library) includes their headers, and
# only the program that wires the backends together (src/app) includes
# platform/sdl ones. A library sealed off with vk_seal_off_backend() therefore
#   - compiles against a folder of stand-in headers searched before every other
#     folder: one for each header the SDL and OpenAL packages ship (as
#     <SDL2/SDL.h> and as <SDL.h>, <AL/al.h> and <al.h>) and one for each
#     platform/sdl header, each an #error that says so;
#   - may not link SDL, OpenAL or the backend, itself or through a library it
#     links (checked once the whole project is configured).

set(VK_SEAM_ERROR_TEXT
  "game code must go through the platform layer (src/platform); only src/platform/sdl may include SDL, OpenAL, Ogg Vorbis or platform/sdl headers")

# The headers of `folder` (recursively) as paths relative to it.
function(_vk_seam_headers_in folder out)
  file(GLOB_RECURSE found RELATIVE "${folder}" "${folder}/*.h")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# vk_platform_seam(PACKAGES imported-target... BACKEND target... SDL_HEADERS folder)
# writes the stand-in headers for the packages' include folders and the
# backend's headers in SDL_HEADERS (seen as platform/sdl/...), and remembers
# what a sealed library may not link. Sets VK_SEAM_INCLUDE_DIR.
function(vk_platform_seam)
  cmake_parse_arguments(S "" "SDL_HEADERS" "PACKAGES;BACKEND" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/platform_seam/include")

  # The packages' own include folders give the short names (<SDL.h>, <al.h>);
  # their folder names (SDL2, AL) looked up under every include root, the
  # multiarch one too, give the long ones (<SDL2/SDL.h>, <AL/al.h>); the Ogg
  # Vorbis decoder's headers live in vorbis/ and ogg/ (<vorbis/vorbisfile.h>).
  set(roots ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  set(folders SDL2 AL vorbis ogg)
  set(stand_ins "")
  foreach(package ${S_PACKAGES})
    get_target_property(dirs ${package} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs})
      if(NOT dir OR dir MATCHES "\\$<" OR dir IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        continue()
      endif()
      _vk_seam_headers_in("${dir}" headers)
      list(APPEND stand_ins ${headers})
      get_filename_component(folder "${dir}" NAME)
      get_filename_component(parent "${dir}" DIRECTORY)
      list(APPEND folders ${folder})
      list(APPEND roots ${parent})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(REMOVE_DUPLICATES roots)
  foreach(r ${roots})
    foreach(folder ${folders})
      if(IS_DIRECTORY "${r}/${folder}")
        _vk_seam_headers_in("${r}/${folder}" headers)
        list(TRANSFORM headers PREPEND "${folder}/")
        list(APPEND stand_ins ${headers})
      endif()
    endforeach()
  endforeach()
  foreach(must SDL2/SDL.h SDL.h AL/al.h)
    if(NOT must IN_LIST stand_ins)
      message(FATAL_ERROR "platform seam: ${must} was not found among the packages' headers, "
                          "so the game's libraries could not be kept from it")
    endif()
  endforeach()

  file(GLOB backend_headers CONFIGURE_DEPENDS RELATIVE "${S_SDL_HEADERS}" "${S_SDL_HEADERS}/*.h")
  list(TRANSFORM backend_headers PREPEND "platform/sdl/")
  list(APPEND stand_ins ${backend_headers})
  list(REMOVE_DUPLICATES stand_ins)

  foreach(name ${stand_ins})
    set(text "// Written by cmake/platform_seam.cmake; stands in for ${name} in the game's libraries.\n")
    string(APPEND text "#error \"${name}: ${VK_SEAM_ERROR_TEXT}\"\n")
    file(CONFIGURE OUTPUT "${root}/${name}" CONTENT "${text}")
  endforeach()
  # A header no longer shipped (or a backend header removed) loses its stand-in.
  _vk_seam_headers_in("${root}" written)
  foreach(name ${written})
    if(NOT name IN_LIST stand_ins)
      file(REMOVE "${root}/${name}")
    endif()
  endforeach()

  set_property(GLOBAL PROPERTY VK_SEAM_FORBIDDEN_LINKS ${S_PACKAGES} ${S_BACKEND})
  set(VK_SEAM_INCLUDE_DIR "${root}" PARENT_SCOPE)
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

# Fails the configuration when `target` links SDL, OpenAL or the backend.
function(vk_check_no_backend_link target)
  get_property(forbidden GLOBAL PROPERTY VK_SEAM_FORBIDDEN_LINKS)
  _vk_seam_link_closure(${target} "" linked)
  foreach(item ${linked})
    get_filename_component(file "${item}" NAME)
    if(item IN_LIST forbidden OR file MATCHES "^(-l)?(lib)?(SDL2|[Oo]pen[Aa][Ll])")
      message(FATAL_ERROR "platform seam: ${target} links ${item}; ${VK_SEAM_ERROR_TEXT}")
    endif()
  endforeach()
endfunction()

# Seals `target` off from SDL, OpenAL and platform/sdl (see the top of this file).
function(vk_seal_off_backend target)
  target_include_directories(${target} BEFORE PRIVATE "${VK_SEAM_INCLUDE_DIR}")
  # A deferred call's arguments are read when it runs: EVAL puts the name in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL vk_check_no_backend_link [[${target}]])")
endfunction()
