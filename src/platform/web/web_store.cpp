#include "platform/web/web_store.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/settings_store.h"

// The layer answers null (0) when localStorage threw, else the text, empty
// when nothing is stored yet; storing answers false when it threw.
// clang-format off
EM_JS(char*, vk_js_store_read, (const char* item), {
  const text = vkWeb.store.read(UTF8ToString(item));
  if (text === null) return 0;
  const bytes = lengthBytesUTF8(text) + 1;
  const p = _malloc(bytes);
  stringToUTF8(text, p, bytes);
  return p;
});
EM_JS(int, vk_js_store_write, (const char* item, const char* text), {
  return vkWeb.store.write(UTF8ToString(item), UTF8ToString(text)) ? 1 : 0;
});
// clang-format on

namespace vk::web {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

WebStore::WebStore(std::string folder) : path_(folder + "/" + SettingsStore::kFileName) {
  mkdir(folder.c_str(), 0755);
  char* text = vk_js_store_read(kItem);
  readable_ = text != nullptr;
  if (text) {
    last_ = text;
    std::free(text);
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << last_;
  }
}

void WebStore::mirror() {
  if (!readable_) return;
  std::string text = readFile(path_);
  if (text == last_) return;
  if (vk_js_store_write(kItem, text.c_str())) last_ = std::move(text);
}

}  // namespace vk::web
