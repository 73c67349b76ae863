#include "platform/settings_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace vk {
namespace {

// A storage whose reads and saves answer as told, counting the saves.
struct ScriptedStorage : SettingsStorage {
  Outcome readAnswer = Outcome::Done;
  Outcome saveAnswer = Outcome::Done;
  std::string text;
  std::string why;
  int saves = 0;

  Outcome read(std::string& out, std::string& reason) override {
    out = text;
    reason = why;
    return readAnswer;
  }
  Outcome replace(const std::string& saved, std::string& reason) override {
    ++saves;
    reason = why;
    if (saveAnswer == Outcome::Done) text = saved;
    return saveAnswer;
  }
  std::string where() const override { return "scripted"; }
};

// What the store does with each answer of its storage, as the browser's
// localStorage gives them: a read refused means nothing is ever written back;
// a failed save is tried again after the next change, not at every flush; a
// storage that has said so itself (an empty reason) adds no message.
TEST(SettingsStorage, TheStoreFollowsWhatItsStorageAnswers) {
  using O = SettingsStorage::Outcome;
  struct Case {
    const char* what;
    O read, save;
    const char* why;
    int savesAfterTwoChanges;  // with a flush after each change and one more flush between
    size_t messages;
  } cases[] = {
      {"both work", O::Done, O::Done, "", 2, 0},
      {"the read is refused", O::Refused, O::Done, "cannot read it", 0, 1},
      {"the read is refused, already said", O::Refused, O::Done, "", 0, 0},
      {"a save fails", O::Done, O::Failed, "quota", 2, 1},
      {"a save fails, already said", O::Done, O::Failed, "", 2, 0},
      {"a save is refused", O::Done, O::Refused, "not a file", 1, 1},
  };
  for (const Case& c : cases) {
    auto owned = std::make_unique<ScriptedStorage>();
    ScriptedStorage& storage = *owned;
    storage.text = "kept=7\n";
    storage.readAnswer = c.read;
    storage.saveAnswer = c.save;
    storage.why = c.why;
    std::vector<std::string> messages;
    SettingsStore s(std::move(owned), [&](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(s.has("kept"), c.read == O::Done) << c.what;

    s.set("a", 1);
    EXPECT_EQ(s.flush(), c.read == O::Done && c.save == O::Done) << c.what;
    s.flush();
    s.set("a", 2);
    s.flush();
    EXPECT_EQ(storage.saves, c.savesAfterTwoChanges) << c.what;
    EXPECT_EQ(s.get("a"), 2) << c.what;
    ASSERT_EQ(messages.size(), c.messages) << c.what;
    if (!messages.empty()) EXPECT_NE(messages[0].find(c.why), std::string::npos) << c.what << ": " << messages[0];
    if (c.save == O::Done && c.read == O::Done) EXPECT_EQ(storage.text, "kept=7\na=2\n") << c.what;
  }
}

TEST(SettingsStorage, AReadNoteIsSaidOnceAndTheTextIsStillRead) {
  auto owned = std::make_unique<ScriptedStorage>();
  owned->text = "x=3\n";
  owned->why = "cut short";
  std::vector<std::string> messages;
  SettingsStore s(std::move(owned), [&](const std::string& m) { messages.push_back(m); });
  EXPECT_EQ(s.get("x"), 3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "settings: cut short");
}

}  // namespace
}  // namespace vk
