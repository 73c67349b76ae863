#pragma once

#include <string>

namespace vk::game {

// Russian texts for these three device languages, English for every other.
inline bool usesRussian(const std::string& language) {
  return language == "Russian" || language == "Ukrainian" || language == "Belarusian";
}

}  // namespace vk::game
