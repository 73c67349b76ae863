#pragma once

#include <string>

#include "platform/asset_catalog.h"

namespace vk {

// Reads the recipe's SVG file from `artDir`, plain or gzip-compressed (as the
// build writes it), and applies its substitutions. False, with `error` naming
// the file, when the file cannot be read, is damaged, is not an SVG document,
// or still holds a "{{TOKEN}}" after the substitutions.
bool buildSvg(const SvgRecipe& recipe, const std::string& artDir, std::string& svg,
              std::string& error);

// The width and height an SVG document's root element gives itself (its
// width and height attributes, else its view box); false when it gives none.
bool svgSize(const std::string& svg, float& width, float& height);

// Replaces every occurrence of `token` in `text`.
void replaceAll(std::string& text, const std::string& token, const std::string& value);

}  // namespace vk
