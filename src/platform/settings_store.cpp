#include "platform/settings_store.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace vk {
namespace {

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (c == '=' || c == '\n' || c == '\r' || c == ' ' || c == '\t' || c == '\0') return false;
  return true;
}

// A line as a message quotes it: its first 60 bytes (not cutting a UTF-8
// sequence; "..." where the rest was left off), control bytes as \xNN.
std::string quoted(const std::string& line) {
  constexpr size_t kMax = 60;
  size_t cut = line.size();
  if (cut > kMax) {
    cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out = "'";
  for (size_t i = 0; i < cut; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7f) {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + (cut < line.size() ? "...'" : "'");
}

}  // namespace

SettingsStore::SettingsStore(const std::string& folder, Warn warn)
    : SettingsStore(folder.empty() ? std::unique_ptr<SettingsStorage>(std::make_unique<MemoryStorage>())
                                   : std::make_unique<FolderStorage>(folder),
                    std::move(warn)) {}

SettingsStore::SettingsStore(std::unique_ptr<SettingsStorage> storage, Warn warn)
    : storage_(std::move(storage)), warn_(std::move(warn)) {
  if (!warn_) warn_ = [](const std::string& m) { std::cerr << m << '\n'; };
  load();
}

bool SettingsStore::parseLine(const std::string& raw, std::string& key, int& value) {
  const std::string line = trim(raw);
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string k = trim(line.substr(0, eq));
  std::string v = trim(line.substr(eq + 1));
  if (!validKey(k) || v.empty()) return false;
  int parsed = 0;
  const char* first = v.data();
  const char* last = v.data() + v.size();
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, parsed);
  if (ec != std::errc() || ptr != last) return false;
  key = std::move(k);
  value = parsed;
  return true;
}

void SettingsStore::load() {
  std::string data, why;
  if (storage_->read(data, why) != SettingsStorage::Outcome::Done) return keepInMemory(why);
  if (!why.empty()) warnOnce("settings: " + why);
  Skipped skipped;
  entries_ = parse(data, skipped);
  for (size_t i = 0; i < entries_.size(); ++i) {
    index_.emplace(entries_[i].first, i);
    held_.push_back({entries_[i].second, false});
  }
  skippedLines_ = skipped.count;
  if (skipped.count == 0) return;
  // Named once, however many there are; a save writes only the keys read.
  const std::string where = storage_->where();
  std::string message = "settings: " + (where.empty() ? "" : where + ": ") + "line " +
                        std::to_string(skipped.firstLine) + " " + quoted(skipped.firstText) + " is not key=integer";
  if (skipped.count == 1) message += " and is dropped";
  else if (skipped.count == 2) message += ", nor is 1 more; both are dropped";
  else message += ", nor are " + std::to_string(skipped.count - 1) + " more; they are dropped";
  warn_(message);
}

SettingsStore::Entries SettingsStore::parse(const std::string& data, Skipped& skipped) {
  Entries entries;
  std::unordered_map<std::string, size_t> index;
  // A byte-order mark some editors put first is not part of the first key.
  size_t pos = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  int lineNo = 0;
  // Lines end in LF, CR LF or CR alone.
  while (pos < data.size()) {
    size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = data.size();
    const std::string line = data.substr(pos, end - pos);
    pos = end + (data.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    ++lineNo;
    if (trim(line).empty()) continue;
    std::string key;
    int value = 0;
    if (!parseLine(line, key, value)) {
      if (skipped.count++ == 0) {
        skipped.firstLine = lineNo;
        skipped.firstText = line;
      }
      continue;
    }
    const auto [at, added] = index.try_emplace(key, entries.size());
    if (added) entries.emplace_back(std::move(key), value);
    else entries[at->second].second = value;  // the last line of a key wins
  }
  return entries;
}

SettingsStore::Merged SettingsStore::merge(const std::string& data) {
  Skipped skipped;
  const Entries stored = parse(data, skipped);
  Merged m;
  for (const auto& [key, value] : stored) {
    const auto [at, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, value);
      held_.push_back({value, false});
      m.changed = true;
      continue;
    }
    int& shown = entries_[at->second].second;
    const int merged = larger_.count(key) ? std::max(shown, value) : held_[at->second].changed ? shown : value;
    m.changed |= merged != shown;
    m.differs |= merged != value;
    shown = merged;
  }
  // Every stored key is one of the entries now; more are keys it lacks.
  m.differs |= entries_.size() > stored.size();
  outside_ |= m.changed;
  return m;
}

void SettingsStore::keepInMemory(const std::string& why) {
  writable_ = false;
  // An empty reason: the storage has said so itself.
  if (!why.empty()) warnOnce("settings: " + why + "; settings are kept for this session only");
}

bool SettingsStore::has(const std::string& key) const { return index_.count(key) != 0; }

int SettingsStore::get(const std::string& key, int fallback) const {
  const auto at = index_.find(key);
  return at != index_.end() ? entries_[at->second].second : fallback;
}

void SettingsStore::set(const std::string& key, int value) {
  if (!validKey(key)) return;
  const auto [at, added] = index_.try_emplace(key, entries_.size());
  if (added) {
    entries_.emplace_back(key, value);
    held_.push_back({value, true});
  } else {
    Held& held = held_[at->second];
    if (held.own == value) return;
    held = {value, true};
    entries_[at->second].second = value;
  }
  dirty_ = true;
  waitForChange_ = false;
}

void SettingsStore::keepLarger(const std::string& key) { larger_.insert(key); }

bool SettingsStore::reload() {
  if (!writable_) return false;
  std::string data, why;
  if (storage_->read(data, why) != SettingsStorage::Outcome::Done) return false;
  const Merged m = merge(data);
  if (m.differs) dirty_ = true;
  return m.changed;
}

bool SettingsStore::takeOutsideChanges() {
  const bool changed = outside_;
  outside_ = false;
  return changed;
}

void SettingsStore::adopt(const std::string& key) {
  const auto at = index_.find(key);
  if (at != index_.end()) held_[at->second].own = entries_[at->second].second;
}

bool SettingsStore::flush() {
  if (!dirty_) return true;
  if (!writable_ || waitForChange_) return false;
  if (!write()) {
    // Try again after the next change, not in every frame.
    waitForChange_ = true;
    return false;
  }
  dirty_ = false;
  for (Held& held : held_) held.changed = false;
  return true;
}

void SettingsStore::warnOnce(const std::string& message) {
  if (warned_) return;
  warned_ = true;
  warn_(message);
}

std::string SettingsStore::text() const {
  std::string data;
  // The reader passes over a byte-order mark at the very start of the text,
  // so a first key that begins with one (read from a later line) would come
  // back without it; an empty first line keeps it.
  if (!entries_.empty() && entries_.front().first.compare(0, 3, "\xEF\xBB\xBF") == 0) data += '\n';
  for (const auto& e : entries_) {
    data += e.first;
    data += '=';
    data += std::to_string(e.second);
    data += '\n';
  }
  return data;
}

bool SettingsStore::write() {
  std::string why;
  const auto merged = [this](const std::string& stored) {
    merge(stored);
    return text();
  };
  switch (storage_->update(merged, why)) {
    case SettingsStorage::Outcome::Done: return true;
    case SettingsStorage::Outcome::Refused: keepInMemory(why); return false;
    case SettingsStorage::Outcome::Failed: break;
  }
  if (!why.empty()) warnOnce("settings: " + why + "; settings are kept for this session only");
  return false;
}

}  // namespace vk
