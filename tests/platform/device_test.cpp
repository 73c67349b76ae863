/*
 * Checks how a locale string becomes a language name, and which environment variable supplies the
 * locale on a desktop. The second test changes the process's environment, so it puts the old
 * values back at its end.
 */
#include "platform/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace vk {
namespace {

TEST(Device, LocalesMapToTheLanguageNamesTheGameUses) {
  struct Case {
    const char* locale;
    const char* name;
  };
  // The part before _, - or a dot decides, in capitals or not; an unlisted code or an empty string
  // gives Unknown.
  const Case cases[] = {
      {"ru", "Russian"},        {"ru_RU.UTF-8", "Russian"}, {"uk_UA", "Ukrainian"},
      {"be-BY", "Belarusian"},  {"en_GB.UTF-8", "English"}, {"de", "German"},
      {"C", "English"},         {"POSIX", "English"},       {"xx_YY", "Unknown"},
      {"", "Unknown"},          {"RU", "Russian"},
  };
  for (const Case& c : cases) EXPECT_EQ(languageNameForLocale(c.locale), c.name) << c.locale;
}

TEST(Device, TheDesktopLanguageComesFromTheFirstLocaleVariableSet) {
  const char* saved[] = {getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANGUAGE"), getenv("LANG")};
  std::string keep[4];
  // Copied because a pointer from getenv may not survive a later setenv.
  for (int i = 0; i < 4; ++i) keep[i] = saved[i] ? saved[i] : "";
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANGUAGE");
  setenv("LANG", "uk_UA.UTF-8", 1);
  EXPECT_EQ(desktopLanguageName(), "Ukrainian");
  setenv("LC_ALL", "be_BY.UTF-8", 1);
  EXPECT_EQ(desktopLanguageName(), "Belarusian");
  unsetenv("LC_ALL");
  unsetenv("LANG");
  EXPECT_EQ(desktopLanguageName(), "English");
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"};
  // All four are unset by now, so one that was unset at the start needs nothing.
  for (int i = 0; i < 4; ++i)
    if (saved[i]) setenv(names[i], keep[i].c_str(), 1);
}

}  // namespace
}  // namespace vk
