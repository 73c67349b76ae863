/*
 * Answers questions about the device by asking the page's vkWeb.device and turning its replies
 * into C++ values.
 */
#include "platform/web/web_device.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, vk_js_language, (), {
  const tag = vkWeb.device.language();
  const bytes = lengthBytesUTF8(tag) + 1;
  const p = _malloc(bytes);
  stringToUTF8(tag, p, bytes);
  return p;
});
EM_JS(int, vk_js_online, (), { return vkWeb.device.online() ? 1 : 0; });
EM_JS(void, vk_js_open, (const char* address), { vkWeb.device.open(UTF8ToString(address)); });
// clang-format on

namespace vk::web {

std::string WebDevice::languageName() {
  char* tag = vk_js_language();
  const std::string locale = tag ? tag : "";
  // Pairs with the _malloc in vk_js_language, so it must follow the copy into locale.
  std::free(tag);
  // An empty tag means English, without consulting languageNameForLocale.
  return locale.empty() ? "English" : languageNameForLocale(locale);
}

bool WebDevice::networkReachable() { return vk_js_online() != 0; }

void WebDevice::openAddress(const std::string& address) { vk_js_open(address.c_str()); }

}  // namespace vk::web
