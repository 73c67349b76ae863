#include "platform/web/web_store.h"

#include <emscripten.h>

#include <cstdlib>

// The layer answers null (0) when localStorage threw, else the text, empty
// when nothing is stored yet, and its length in bytes at `length` (the text
// may hold a NUL, which is a line that does not parse, as in a file);
// storing answers false when it threw.
// clang-format off
EM_JS(char*, vk_js_store_read, (const char* item, int* length), {
  const text = vkWeb.store.read(UTF8ToString(item));
  if (text === null) return 0;
  const bytes = lengthBytesUTF8(text) + 1;
  const p = _malloc(bytes);
  stringToUTF8(text, p, bytes);
  HEAP32[length >> 2] = bytes - 1;
  return p;
});
EM_JS(int, vk_js_store_write, (const char* item, const char* text), {
  return vkWeb.store.write(UTF8ToString(item), UTF8ToString(text)) ? 1 : 0;
});
// clang-format on

namespace vk::web {

SettingsStorage::Outcome WebStore::read(std::string& text, std::string&) {
  int length = 0;
  char* stored = vk_js_store_read(kItem, &length);
  if (!stored) {
    text.clear();
    return Outcome::Refused;
  }
  text.assign(stored, static_cast<size_t>(length));
  std::free(stored);
  return Outcome::Done;
}

SettingsStorage::Outcome WebStore::replace(const std::string& text, std::string&) {
  return vk_js_store_write(kItem, text.c_str()) ? Outcome::Done : Outcome::Failed;
}

}  // namespace vk::web
