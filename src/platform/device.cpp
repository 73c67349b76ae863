#include "platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace vk {
namespace {

struct LanguageName {
  const char* code;
  const char* name;
};

// The names a phone reports for its system language.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},      {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},     {"cs", "Czech"},
    {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},     {"et", "Estonian"},
    {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},      {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},      {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"in", "Indonesian"},  {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lv", "Latvian"},     {"lt", "Lithuanian"},
    {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},   {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},     {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},        {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"hi", "Hindi"},       {"kk", "Kazakh"},
};

}  // namespace

std::string languageNameForLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code == "c" || code == "posix") return "English";
  for (const auto& l : kLanguages)
    if (code == l.code) return l.name;
  return "Unknown";
}

std::string desktopLanguageName() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return languageNameForLocale(v);
  }
  return "English";
}

bool anyNetworkInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    const bool loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    const int family = a->ifa_addr->sa_family;
    if (running && !loopback && (family == AF_INET || family == AF_INET6)) up = true;
  }
  freeifaddrs(list);
  return up;
}

}  // namespace vk
