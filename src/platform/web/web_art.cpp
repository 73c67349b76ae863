#include "platform/web/web_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sstream>

#include "platform/screen_layout.h"
#include "platform/svg_recipe.h"
#include "platform/web/web_text_measure.h"

namespace vk::web {
namespace {

constexpr float kCameraHeight = 800.0f;
// What a canvas holds at most on a phone's browser.
constexpr int kLargestRaster = 4096;

int pixels(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, kLargestRaster); }

std::string colourJson(const Colour& c) {
  std::ostringstream s;
  s << "[" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << "]";
  return s.str();
}

std::string jsonText(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// The words of a picture as the desktop draws them into its raster: a label
// at the word's font size scaled to the screen, its ink fitted, centred, into
// the box (raster pixels).
std::string wordsJson(const PictureSpec& spec, int boxW, int boxH, int rasterW, int rasterH) {
  if (spec.words.empty() || spec.referenceSize.x <= 0 || spec.referenceSize.y <= 0) return "[]";
  const float sx = boxW / spec.referenceSize.x, sy = boxH / spec.referenceSize.y;
  const float rx = static_cast<float>(rasterW) / boxW, ry = static_cast<float>(rasterH) / boxH;
  std::ostringstream s;
  s << "[";
  bool first = true;
  for (const PictureWords& w : spec.words) {
    const int size = clampedFontSize(static_cast<int>(w.fontSize * std::min(sx, sy)));
    if (!first) s << ",";
    first = false;
    s << "{\"text\":" << jsonText(w.text) << ",\"size\":" << size << ",\"outline\":" << outlinePixels(w.outline, size)
      << ",\"colour\":" << colourJson(w.colour) << ",\"outlineColour\":" << colourJson(w.outlineColour)
      << ",\"box\":[" << w.box.x * sx * rx << "," << w.box.y * sy * ry << "," << w.box.w * sx * rx << ","
      << w.box.h * sy * ry << "],\"scale\":[" << rx << "," << ry << "]}";
  }
  s << "]";
  return s.str();
}

// FNV-1a, 64 bits, as hexadecimal digits.
std::string rasterKey(const ArtEntry& e) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const std::string& text) {
    for (const char c : text) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
  };
  mix(e.svg);
  mix(e.wordsJson);
  mix(std::to_string(e.w) + "x" + std::to_string(e.h));
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace

void WebArt::plan(const AssetCatalog& assets, const std::string& artDir, int screenW, int screenH) {
  artDir_ = artDir;
  entries_.clear();
  spriteCount_ = assets.spriteCount();
  const float ppu = static_cast<float>(screenH) / kCameraHeight;
  for (SpriteId id = 0; id < assets.spriteCount(); ++id) {
    const SpriteSpec& spec = assets.spriteSpec(id);
    ArtEntry e;
    e.recipe = spec.svg;
    const float scale = spec.rasterScale * std::clamp(spec.resolution, 0.05f, 1.0f) * ppu;
    e.w = pixels(std::fabs(spec.size.x) * scale);
    e.h = pixels(std::fabs(spec.size.y) * scale);
    entries_.push_back(std::move(e));
  }
  const ArtShapes shapes(assets);
  for (PictureId id = 0; id < assets.pictureCount(); ++id) {
    const PictureSpec& spec = assets.pictureSpec(id);
    ArtEntry e;
    e.recipe = spec.svg;
    const PixelSize size = rasterSize(*shapes.picture(id), screenW, screenH);
    const float scale = std::clamp(spec.resolution, 0.05f, 1.0f);
    e.w = pixels(static_cast<float>(size.w) * scale);
    e.h = pixels(static_cast<float>(size.h) * scale);
    // As on the desktop, the words are laid out on the raster itself.
    e.wordsJson = wordsJson(spec, e.w, e.h, e.w, e.h);
    entries_.push_back(std::move(e));
  }
}

bool WebArt::build(int index, std::string& error) {
  if (index < 0 || index >= count()) {
    error = "no picture " + std::to_string(index);
    return false;
  }
  ArtEntry& e = entries_[static_cast<size_t>(index)];
  if (e.built) return true;
  if (!buildSvg(e.recipe, artDir_, e.svg, error)) return false;
  e.key = rasterKey(e);
  e.built = true;
  return true;
}

bool WebArt::buildAll(std::string& error) {
  for (int i = 0; i < count(); ++i)
    if (!build(i, error)) return false;
  return true;
}

const ArtEntry* WebArt::entry(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &entries_[static_cast<size_t>(index)];
}

}  // namespace vk::web
