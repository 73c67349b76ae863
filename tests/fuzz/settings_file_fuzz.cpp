// The settings file as the game reads it, from any bytes: the store keeps only
// keys that stand in the file, each with one value, names the lines it drops
// in one short message, and what it saves it reads back unchanged.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "platform/settings_store.h"

namespace {

using vk::SettingsStore;
using Entries = std::vector<std::pair<std::string, int>>;

// The folder every input is written to, saved in with fsync and read from
// again: $VK_FUZZ_SETTINGS_DIR when set (scripts/fuzz.sh makes one in
// memory and removes it; libFuzzer ends a timed run without the clean-up at
// exit), else one of this process, in memory when the system has /dev/shm,
// removed at exit.
const std::string& folder() {
  // Never destroyed: the clean-up at exit still needs it.
  static const std::string* const path = [] {
    if (const char* given = std::getenv("VK_FUZZ_SETTINGS_DIR"); given && *given) return new std::string(given);
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "vk-fuzz-settings-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    static const int removed = std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*path, ec);
    });
    (void)removed;
    return new std::string(tmpl);
  }();
  return *path;
}

void writeWhole(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  VK_FUZZ_CHECK(fd >= 0, "cannot write %s", path.c_str());
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    VK_FUZZ_CHECK(n > 0, "cannot write %s", path.c_str());
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

std::string render(const Entries& entries) {
  std::string text;
  for (const auto& [key, value] : entries) text += key + "=" + std::to_string(value) + "\n";
  return text;
}

std::string readWhole(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  VK_FUZZ_CHECK(fd >= 0, "the saved file %s is not there", path.c_str());
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = folder() + "/" + SettingsStore::kFileName;
  writeWhole(path, bytes);

  std::vector<std::string> said;
  SettingsStore store(folder(), [&](const std::string& m) { said.push_back(m); });
  // A regular file within the size bound is read without a word, unless a
  // line of it does not parse: that is named, once, however many there are.
  const bool oversize = size > SettingsStore::kMaxFileBytes;
  const bool skipped = store.skippedLines() > 0;
  VK_FUZZ_CHECK(said.size() == (oversize ? 1u : 0u) + (skipped ? 1u : 0u), "%zu messages, the first: %s",
                said.size(), said.empty() ? "" : said[0].c_str());
  if (skipped)
    VK_FUZZ_CHECK(said.back().rfind("settings: " + path + ": line ", 0) == 0 && said.back().size() < 512 &&
                      said.back().find('\0') == std::string::npos && said.back().find('\n') == std::string::npos,
                  "the skipped lines' message: %s", said.back().c_str());
  VK_FUZZ_CHECK(!store.dirty(), "a store just read has nothing to save");

  const Entries read = store.entries();
  size_t lineEnds = 0;
  for (char c : bytes) lineEnds += c == '\n' || c == '\r';
  VK_FUZZ_CHECK(static_cast<size_t>(store.skippedLines()) + read.size() <= lineEnds + 1,
                "%d skipped lines and %zu keys from %zu line ends", store.skippedLines(), read.size(), lineEnds);
  for (size_t i = 0; i < read.size(); ++i) {
    const auto& [key, value] = read[i];
    std::string k;
    int v = 0;
    // Each key is one that a line of its own could give, it stands in the
    // file, once in the store, and get() finds its value.
    VK_FUZZ_CHECK(SettingsStore::parseLine(key + "=" + std::to_string(value), k, v) && k == key && v == value,
                  "entry %zu does not read back as a line", i);
    VK_FUZZ_CHECK(bytes.find(key) != std::string::npos, "entry %zu is not in the file", i);
    VK_FUZZ_CHECK(store.has(key) && store.get(key, value ^ 1) == value, "entry %zu is not found by its key", i);
    for (size_t j = 0; j < i; ++j) VK_FUZZ_CHECK(read[j].first != key, "entries %zu and %zu share a key", j, i);
  }

  // One change, saved: the file holds every entry in order, and a new store
  // reads exactly those back, without a word and without a skipped line.
  const std::string probe = "fuzzProbe";
  const int probeValue = store.get(probe, 0) == 7 ? 8 : 7;
  store.set(probe, probeValue);
  VK_FUZZ_CHECK(store.flush(), "the save failed");
  VK_FUZZ_CHECK(!store.dirty(), "a saved store has nothing left to save");
  Entries expected = read;
  bool replaced = false;
  for (auto& [key, value] : expected)
    if (key == probe) value = probeValue, replaced = true;
  if (!replaced) expected.emplace_back(probe, probeValue);
  const Entries& saved = store.entries();
  VK_FUZZ_CHECK(saved == expected, "the change gave %zu keys, not %zu", saved.size(), expected.size());
  // A line a key, in order (after an empty line when the first key starts
  // with a byte-order mark, which the reader would pass over).
  const std::string file = readWhole(path);
  VK_FUZZ_CHECK(file == render(saved) || (file == "\n" + render(saved) && saved[0].first.rfind("\xEF\xBB\xBF", 0) == 0),
                "the file is not the store's entries");
  VK_FUZZ_CHECK(!std::filesystem::exists(path + ".tmp"), "the save left its temporary file");

  said.clear();
  const SettingsStore again(folder(), [&](const std::string& m) { said.push_back(m); });
  VK_FUZZ_CHECK(said.empty(), "reading the saved file said: %s", said.empty() ? "" : said[0].c_str());
  VK_FUZZ_CHECK(again.skippedLines() == 0, "%d lines of the saved file did not parse", again.skippedLines());
  VK_FUZZ_CHECK(again.entries() == saved, "the saved file reads back as %zu other keys", again.entries().size());
  return 0;
}
