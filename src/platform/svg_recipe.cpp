#include "platform/svg_recipe.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/regular_file.h"

namespace vk {
namespace {

// No picture of the game comes near this; a file that inflates past it is broken.
constexpr size_t kLargestSvg = 16u << 20;

bool isGzip(const std::string& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
         static_cast<unsigned char>(bytes[1]) == 0x8B;
}

// Inflates a gzip stream (the asset folder keeps its SVG files compressed, a
// fifth of their size); false when it is damaged, cut short or too large.
bool gunzip(const std::string& packed, std::string& text) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  text.clear();
  char chunk[16384];
  int status = Z_OK;
  while (status == Z_OK && text.size() <= kLargestSvg) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    text.append(chunk, sizeof chunk - z.avail_out);
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // cut short
  }
  const bool whole = status == Z_STREAM_END && z.avail_in == 0 && text.size() <= kLargestSvg;
  inflateEnd(&z);
  return whole;
}


// The number of the attribute `name` in `tag`, or 0 when it has none.
float attribute(const std::string& tag, const std::string& name, size_t index = 0) {
  const std::string key = " " + name + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string::npos) return 0.0f;
  const char* p = tag.c_str() + at + key.size();
  for (size_t i = 0; i < index; ++i) {
    char* end = nullptr;
    std::strtof(p, &end);
    if (end == p) return 0.0f;
    p = end;
  }
  return std::strtof(p, nullptr);
}

}  // namespace

bool svgSize(const std::string& svg, float& width, float& height) {
  const size_t open = svg.find("<svg");
  const size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return false;
  std::string tag = svg.substr(open, close - open);
  for (char& c : tag)
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  width = attribute(tag, "width");
  height = attribute(tag, "height");
  if (!(width > 0.0f && height > 0.0f)) {
    width = attribute(tag, "viewBox", 2);
    height = attribute(tag, "viewBox", 3);
  }
  return width > 0.0f && height > 0.0f;
}

void replaceAll(std::string& text, const std::string& token, const std::string& value) {
  if (token.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(token, pos)) != std::string::npos) {
    text.replace(pos, token.size(), value);
    pos += value.size();
  }
}

bool buildSvg(const SvgRecipe& recipe, const std::string& artDir, std::string& svg,
              std::string& error) {
  const std::string path = artDir + "/" + recipe.file;
  if (!readRegularFile(path, kMaxAssetBytes, svg, error)) return false;
  if (isGzip(svg)) {
    const std::string packed = std::move(svg);
    if (!gunzip(packed, svg)) {
      error = path + " is a damaged compressed SVG document";
      return false;
    }
  }
  if (svg.find("<svg") == std::string::npos || svg.find("</svg>") == std::string::npos) {
    error = path + " is not an SVG document";
    return false;
  }
  for (const auto& [token, value] : recipe.substitutions) replaceAll(svg, token, value);
  const size_t open = svg.find("{{");
  if (open != std::string::npos) {
    const size_t close = svg.find("}}", open);
    error = path + " has an unfilled template token " +
            svg.substr(open, close == std::string::npos ? 12 : close + 2 - open);
    return false;
  }
  return true;
}

}  // namespace vk
