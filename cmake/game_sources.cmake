# The game library's sources (vk_game), one list for the desktop build
# (src/CMakeLists.txt) and the browser build (cmake/web.cmake): the shared
# state and the script base (core), one folder a subsystem, the keys, the
# scene kit and the assembly above them all (game).
set(VK_GAME_FOLDERS core player traffic hazards road effects run menu ads keys scene game)

# vk_game_sources(OUT src-folder) sets OUT to the game's .cpp files under src-folder.
function(vk_game_sources out src)
  set(patterns ${VK_GAME_FOLDERS})
  list(TRANSFORM patterns PREPEND "${src}/")
  list(TRANSFORM patterns APPEND "/*.cpp")
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
