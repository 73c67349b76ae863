// Two games on one store, as two tabs of one origin share localStorage: what
// one saves comes into the other's menu on the storage event, never into a
// run under way, and the other's saves keep it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/shared_text.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::SharedText;

test::TestGameOptions on(const std::shared_ptr<std::string>& text) {
  test::TestGameOptions o;
  o.storage = [text] { return std::make_unique<SharedText>(text); };
  return o;
}

TEST(SharedStore, AnotherGamesRecordComesIntoTheMenuNeverIntoARun) {
  struct Case {
    const char* what;
    int phase;  // of game B when game A saves
    bool takenAtOnce;
  };
  const Case cases[] = {
      {"in the menu", game::kMenuPhase, true},
      {"in a run: the menu takes it when it is back", game::kRunPhase, false},
  };
  for (const Case& c : cases) {
    auto text = std::make_shared<std::string>();
    test::TestGame a(on(text)), b(on(text));
    b.bm().faza_Game = c.phase;
    a.bm().recordDistance1 = 3000;
    a.bm().saveDan = true;
    a.frames(1);
    b.game->storedElsewhere();
    b.frames(1);
    EXPECT_EQ(b.bm().recordDistance1, c.takenAtOnce ? 3000 : 0) << c.what;
    b.bm().faza_Game = game::kMenuPhase;
    b.frames(1);
    EXPECT_EQ(b.bm().recordDistance1, 3000) << c.what;
    EXPECT_EQ(b.scene().get("TextRekord").label()->text, "BEST RESULT 200 METERS") << c.what;
    // B's own save of its colour keeps A's record.
    b.bm().cvetCar = 3;
    b.bm().saveDan = true;
    b.frames(1);
    EXPECT_NE(text->find("recordDistance1=3000\n"), std::string::npos) << c.what << ":\n" << *text;
    EXPECT_NE(text->find("cvetCar=3\n"), std::string::npos) << c.what << ":\n" << *text;
  }
}

}  // namespace
}  // namespace vk
