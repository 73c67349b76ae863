#include "platform/web/web_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sstream>

#include "platform/screen_layout.h"
#include "platform/svg_recipe.h"
#include "platform/text_layout.h"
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

// The words of a picture as they are laid out for its raster, for its key.
std::string wordsKeyJson(const std::vector<PlacedWords>& placed) {
  std::ostringstream s;
  s << "[";
  bool first = true;
  for (const PlacedWords& p : placed) {
    if (!first) s << ",";
    first = false;
    s << "{\"text\":" << jsonText(p.words.text) << ",\"size\":" << p.size.size << ",\"outline\":" << p.size.outline
      << ",\"colour\":" << colourJson(p.words.colour) << ",\"outlineColour\":" << colourJson(p.words.outlineColour)
      << ",\"box\":[" << p.boxX << "," << p.boxY << "," << p.boxW << "," << p.boxH << "],\"scale\":[" << p.scaleX
      << "," << p.scaleY << "]}";
  }
  s << "]";
  return s.str();
}

std::string rectJson(const BlockRect& r) {
  return "[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
         std::to_string(r.h) + "]";
}

// The words composed for the page to draw: each block's lines where they go,
// and the part of it with ink (`from`) onto its place in the raster (`to`).
std::string wordsToDrawJson(const std::vector<PlacedWords>& placed) {
  std::ostringstream s;
  s << "[";
  bool first = true;
  for (const PlacedWords& p : placed) {
    PageFont& font = pageFont();
    const TextLayout layout = layoutText(p.words.text, p.size, font);
    const TextMetrics m = measureOnPage(layout, font);
    if (m.ink.empty()) continue;
    if (!first) s << ",";
    first = false;
    s << "{\"size\":" << layout.size << ",\"outline\":" << layout.outline << ",\"colour\":" << colourJson(p.words.colour)
      << ",\"outlineColour\":" << colourJson(p.words.outlineColour) << ",\"w\":" << layout.w << ",\"h\":" << layout.h
      << ",\"lines\":[";
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLayout::Line& line = layout.lines[i];
      s << (i ? "," : "") << "[" << jsonText(line.text) << "," << line.x << "," << line.baseline << "]";
    }
    s << "],\"from\":" << rectJson(m.ink) << ",\"to\":" << rectJson(fitWords(p, m.ink)) << "}";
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
    e.words = placePictureWords(spec, e.w, e.h, e.w, e.h);
    e.wordsJson = wordsKeyJson(e.words);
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

const std::string& WebArt::wordsToDraw(int index) {
  static const std::string none = "[]";
  if (index < 0 || index >= count()) return none;
  ArtEntry& e = entries_[static_cast<size_t>(index)];
  if (!e.wordsComposed) {
    e.wordsToDraw = e.words.empty() ? none : wordsToDrawJson(e.words);
    e.wordsComposed = true;
  }
  return e.wordsToDraw;
}

const ArtEntry* WebArt::entry(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &entries_[static_cast<size_t>(index)];
}

}  // namespace vk::web
