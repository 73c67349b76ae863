#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace vk::sdl {
namespace {

void setOrUnset(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

// Puts the locale variables back as they were.
class SavedLocale {
 public:
  SavedLocale() {
    for (int i = 0; i < kCount; ++i) {
      const char* v = std::getenv(kNames[i]);
      had_[i] = v != nullptr;
      if (v) values_[i] = v;
    }
  }
  ~SavedLocale() {
    for (int i = 0; i < kCount; ++i) setOrUnset(kNames[i], had_[i] ? values_[i].c_str() : nullptr);
  }

 private:
  static constexpr int kCount = 4;
  static constexpr const char* kNames[kCount] = {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"};
  bool had_[kCount] = {};
  std::string values_[kCount];
};

// The session's preferred language by its English name, from SDL's locale
// list, or from the locale variables where SDL finds none.
TEST(DesktopDevice, LanguageComesFromTheSessionsLocale) {
  struct Case {
    const char* lcAll;
    const char* language;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", "Russian"},
      {nullptr, nullptr, "de_DE.UTF-8", "German"},
      {nullptr, "uk", nullptr, "Ukrainian"},
      {nullptr, nullptr, "C", "English"},
      {"be_BY.UTF-8", nullptr, nullptr, "Belarusian"},
      {nullptr, nullptr, nullptr, "English"},
  };
  SavedLocale saved;
  auto device = createDesktopDevice();
  for (const Case& c : cases) {
    unsetenv("LC_MESSAGES");
    setOrUnset("LC_ALL", c.lcAll);
    setOrUnset("LANGUAGE", c.language);
    setOrUnset("LANG", c.lang);
    EXPECT_EQ(device->languageName(), c.expected) << c.expected;
  }
}

}  // namespace
}  // namespace vk::sdl
