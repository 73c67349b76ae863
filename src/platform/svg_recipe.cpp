#include "platform/svg_recipe.h"

#include <fstream>
#include <sstream>

namespace vk {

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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  svg = ss.str();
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
