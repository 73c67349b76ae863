#pragma once

#include <functional>
#include <string>
#include <utility>

namespace vk {

// Where the settings store keeps its text: read whole at the start, read
// again and replaced whole by a save (another game may have stored its own
// settings meanwhile). A platform gives the store one of these (a file in a
// folder, the browser's localStorage, memory only); the store keeps the
// key=integer lines, their rules and when to save.
class SettingsStorage {
 public:
  enum class Outcome {
    Done,
    // This save failed; a later one may work.
    Failed,
    // The storage is not one to read or replace (for the rest of the session).
    Refused,
  };

  virtual ~SettingsStorage() = default;

  // The whole text, empty when nothing is stored yet. Done may come with a
  // `note` (the text was cut short); Refused comes with `why`. An empty
  // reason on a failure means the storage has said so itself.
  virtual Outcome read(std::string& text, std::string& why) = 0;
  // Replaces the stored text with `text`, whole or not at all; else `why`.
  virtual Outcome replace(const std::string& text, std::string& why) = 0;
  // Replaces the stored text with what `merge` makes of the text stored at
  // this moment: read, then replace, each answering as above. A storage
  // shared by several processes keeps their updates apart (FolderStorage
  // locks the folder for it).
  using Merge = std::function<std::string(const std::string& stored)>;
  virtual Outcome update(const Merge& merge, std::string& why) {
    std::string stored;
    if (const Outcome read = this->read(stored, why); read != Outcome::Done) return read;
    why.clear();  // a note of the read (a text cut short) is the start's to say
    return replace(merge(stored), why);
  }
  // What the messages call it (a file's path); empty when it keeps nothing.
  virtual std::string where() const = 0;
};

// Keeps nothing: the settings last for the session.
class MemoryStorage : public SettingsStorage {
 public:
  Outcome read(std::string& text, std::string&) override {
    text.clear();
    return Outcome::Done;
  }
  Outcome replace(const std::string&, std::string&) override { return Outcome::Done; }
  std::string where() const override { return {}; }
};

// Keeps the text in memory from a given start, as a file would: what a
// replay plays on, the settings its session started from, never the
// player's.
class TextStorage : public SettingsStorage {
 public:
  explicit TextStorage(std::string text) : text_(std::move(text)) {}
  Outcome read(std::string& text, std::string&) override {
    text = text_;
    return Outcome::Done;
  }
  Outcome replace(const std::string& text, std::string&) override {
    text_ = text;
    return Outcome::Done;
  }
  std::string where() const override { return {}; }

 private:
  std::string text_;
};

}  // namespace vk
