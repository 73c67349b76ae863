# The advertising service's application key is a build setting: 48 lowercase
# hexadecimal digits, or empty for a game without advertising. The message
# for a bad key never shows the key itself.
function(vk_check_ad_app_key key)
  if(key STREQUAL "")
    return()
  endif()
  string(LENGTH "${key}" length)
  if(NOT key MATCHES "^[0-9a-f]+$" OR NOT length EQUAL 48)
    message(FATAL_ERROR
      "VURMAKLINE_AD_APP_KEY must be 48 lowercase hexadecimal digits (the value given has ${length} "
      "characters, or others than 0-9 and a-f); leave it empty to build the game without advertising.")
  endif()
endfunction()

# Run as a script (cmake -DVK_AD_APP_KEY=... -P ad_app_key.cmake) it checks
# that one value, for the tests.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vk_check_ad_app_key("${VK_AD_APP_KEY}")
endif()
