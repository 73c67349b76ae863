# What `cmake --install` puts where a Linux desktop looks for it:
#   bin/vurmakline                                    the game (stripped in an optimised build)
#   share/vurmakline/assets/{art,sound,fonts}         what it loads; found from the program's
#                                                     folder, wherever the prefix is
#   share/applications/com.brimwoldep.vurmakline.desktop
#   share/icons/hicolor/scalable/apps/com.brimwoldep.vurmakline.svg   (tools/art/make_icon.py)
#   share/icons/hicolor/256x256/apps/com.brimwoldep.vurmakline.png    rasterised from it
# The asset files are listed one by one, never the build's folder whole, so a
# stale file left in the build is not installed.
include(GNUInstallDirs)
set(VK_APP_ID com.brimwoldep.vurmakline)
set(VK_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/assets)

install(TARGETS vurmakline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Symbols are a fifth of the program and no use to a player; a debugging or
# sanitizer build keeps them for its reports.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$" AND CMAKE_STRIP)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:vurmakline>\"
    COMMAND_ERROR_IS_FATAL ANY)")
endif()

install(FILES ${VK_ART_OUTPUTS} DESTINATION ${VK_INSTALL_ASSETS}/art)
install(FILES ${VK_SOUND_FILES} DESTINATION ${VK_INSTALL_ASSETS}/sound)
install(FILES ${VK_FONT_OUT} DESTINATION ${VK_INSTALL_ASSETS}/fonts)

set(VK_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/assets/desktop)
install(FILES ${VK_DESKTOP_DIR}/${VK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VK_DESKTOP_DIR}/${VK_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(VK_ICON_PNG ${CMAKE_BINARY_DIR}/desktop/${VK_APP_ID}.png)
add_custom_command(OUTPUT ${VK_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop
  COMMAND svgshot --transparent ${VK_DESKTOP_DIR}/${VK_APP_ID}.svg ${VK_ICON_PNG} 256 256
  DEPENDS svgshot ${VK_DESKTOP_DIR}/${VK_APP_ID}.svg
  COMMENT "Rasterising the desktop icon"
  VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${VK_ICON_PNG})
install(FILES ${VK_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The program finds the installed assets by this path from its own folder.
file(RELATIVE_PATH VK_INSTALLED_ASSETS_FROM_BIN
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${VK_INSTALL_ASSETS})
target_compile_definitions(vk_app PUBLIC VURMAKLINE_INSTALLED_ASSET_DIR="${VK_INSTALLED_ASSETS_FROM_BIN}")
