// One line of the settings file, from any bytes: a line that parses gives a
// key that stands in it and that a save can write, and its key and value
// written as the store writes them parse to the same again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vk::SettingsStore;
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::string key;
  int value = 0;
  if (!SettingsStore::parseLine(line, key, value)) return 0;

  VK_FUZZ_CHECK(!key.empty(), "an empty key");
  for (const char c : key)
    VK_FUZZ_CHECK(c != '=' && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0',
                  "the key holds byte 0x%02x", static_cast<unsigned char>(c));
  VK_FUZZ_CHECK(line.find(key) != std::string::npos, "the key is not in the line");
  VK_FUZZ_CHECK(line.find(key + "=") != std::string::npos || line.find(key + " ") != std::string::npos ||
                    line.find(key + "\t") != std::string::npos ||
                    line.find(key + "\r") != std::string::npos,
                "the key does not end where the line's key does");
  // The value's digits stand in the line, as written or with a leading '+'.
  const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  VK_FUZZ_CHECK(line.find(digits) != std::string::npos, "the value %d is not in the line", value);

  // As the store writes it, and with the padding the reader passes over.
  for (const std::string& again : {key + "=" + std::to_string(value), " \t" + key + " = " + std::to_string(value) + "\t\r"}) {
    std::string k;
    int v = value ^ 1;  // anything but the value
    VK_FUZZ_CHECK(SettingsStore::parseLine(again, k, v), "the line written again does not parse");
    VK_FUZZ_CHECK(k == key && v == value, "the line written again gives %d", v);
  }
  return 0;
}
