/*
 * Plays runs to their end-of-run screen and checks when a prompt with a button to the store page
 * appears there. The counter bm().ocenka decides it: five runs bring it to 5, the next end-of-run
 * screen shows the prompt, and a press on the button sets it to 10, which keeps the prompt away.
 * The first two tests go through a whole game with RunGame; the others set the fields directly on
 * the EndOfRun fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/ocenka.h"
#include "run/end_of_run_fixture.h"
#include "support/bound_pixels.h"

namespace vk {
namespace {

using test::EndOfRun;
using test::RunGame;
using test::TestGameOptions;

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.brimwoldep.vurmakline";

const ScreenImage& prompt(Scene& scene) { return *scene.get("Ocenka").image(); }

// From the menu, a run started and wrecked at once, up to its end-of-run screen.
void toTheEndOfRun(RunGame& g) {
  g.frames(1);  // the menu is back
  g.pressStart();
  g.bm().isprCar = 0;
  // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
  ASSERT_TRUE(g.untilEndOfRun());
  g.frames(1);
}

TEST(Ocenka, ShowsFromTheSixthEndOfRunScreenUntilItsButtonIsPressed) {
  TestGameOptions o;
  o.network = true;
  o.traffic = false;
  RunGame g(o);
  for (int run = 1; run <= 5; ++run) {
    toTheEndOfRun(g);
    EXPECT_FALSE(prompt(g.scene()).shown) << "run " << run;
    // At 70% of the height, away from the prompt's button, a tap leaves the screen for the menu.
    g.tap(0.5f, 0.7f);
  }
  ASSERT_EQ(g.bm().ocenka, 5);
  toTheEndOfRun(g);
  ASSERT_TRUE(prompt(g.scene()).shown);
  EXPECT_EQ(g.scene().get("Ocenka").image()->picture, g.game->assets().picture("OcenkaEng"));

  const int clicks = g.sounds("clickSound");
  g.tap(0.5f, 0.25f);
  EXPECT_EQ(g.device.opened, std::vector<std::string>{kStorePage});
  EXPECT_EQ(g.bm().ocenka, 10);
  EXPECT_EQ(g.sounds("clickSound"), clicks + 1);
  g.frames(1);
  EXPECT_EQ(g.game->store().get("ocenka"), 10);
  EXPECT_FALSE(prompt(g.scene()).shown);
  g.tap(0.5f, 0.25f);
  EXPECT_EQ(g.device.opened.size(), 1u) << "the store page opens once";
  EXPECT_EQ(g.bm().faza_Game, game::kRunPhase) << "the prompt's button lies below the end-of-run tap";

  g.tap(0.5f, 0.7f);
  toTheEndOfRun(g);
  EXPECT_FALSE(prompt(g.scene()).shown);
  g.tap(0.5f, 0.25f);
  EXPECT_EQ(g.device.opened.size(), 1u);
}

// The network is asked every 5 s; the prompt waits for it on the same screen.
TEST(Ocenka, WithoutANetworkItWaitsAndComesWithin5SecondsOfItsReturn) {
  TestGameOptions o;
  o.traffic = false;
  RunGame g(o);
  g.bm().ocenka = 5;
  toTheEndOfRun(g);
  // Longer than the 5 s between two checks, so at least one has found no network.
  g.seconds(6);
  EXPECT_FALSE(prompt(g.scene()).shown);
  g.tap(0.5f, 0.25f);
  EXPECT_TRUE(g.device.opened.empty());

  g.device.setNetwork(true);
  int frames = 0;
  // The limit of 600 frames, 10 s at 60 frames a second, ends the loop if the prompt stays away.
  // The bound below is one interval, 300 frames, and 2 more.
  while (!prompt(g.scene()).shown && frames < 600) {
    g.frames(1);
    ++frames;
  }
  EXPECT_TRUE(prompt(g.scene()).shown);
  EXPECT_LE(frames, 5 * 60 + 2);
  EXPECT_TRUE(g.endOfRunShown());
}

// A prompt due on the end-of-run screen, alone.
struct DuePrompt : EndOfRun {
  DuePrompt(int w, int h) : EndOfRun(w, h) {
    bm().ocenka = 5;
    // Set by hand, this spares the wait for the next network check.
    bm().Internet = true;
    over(0, 1500);
    frames(1);
  }
  void press(float x, float y) {
    input.pointerDown(x, y);
    frames(1);
    input.pointerUp();
    frames(1);
  }
};

TEST(Ocenka, ItsButtonAnswersStrictlyInsideItsRegionAndLiesOnThePicture) {
  for (const auto& [w, h] : {std::pair{480, 800}, std::pair{1080, 2400}}) {
    // In percent of the screen: at 480x800 the button covers x 72 to 408 and y 160 to 240.
    const test::Span x{15, 85}, y{20, 30};
    for (const test::BoundPoint& p : test::boundPoints(x, y, w, h)) {
      // A press that hits moves the counter to 10, so every point gets a prompt of its own.
      DuePrompt d(w, h);
      ASSERT_TRUE(prompt(d.scene).shown);
      d.press(p.x, p.y);
      EXPECT_EQ(d.device.opened.size(), p.inside ? 1u : 0u) << w << "x" << h << ", " << p.where;
      EXPECT_EQ(d.bm().ocenka, p.inside ? 10 : 5) << w << "x" << h << ", " << p.where;
      EXPECT_EQ(d.bm().saveDan, p.inside) << w << "x" << h << ", " << p.where;
    }
    // Presses reach the picture all over the button.
    DuePrompt d(w, h);
    const PixelRect r = screenRect(prompt(d.scene), w, h);
    EXPECT_LT(r.x, 0.15f * w);
    EXPECT_GT(r.x + r.w, 0.85f * w);
    EXPECT_LT(r.y, 0.2f * h);
    EXPECT_GT(r.y + r.h, 0.3f * h);
  }
}

TEST(Ocenka, ThePictureFollowsTheLanguage) {
  struct Case {
    const char* language;
    const char* picture;
  };
  for (const Case c : {Case{"Belarusian", "OcenkaRus"}, Case{"Russian", "OcenkaRus"}, Case{"English", "OcenkaEng"},
                       Case{"Polish", "OcenkaEng"}}) {
    // over() is not called here, so the picture has to be right before the prompt is due.
    EndOfRun e;
    e.bm().Lanquage = c.language;
    e.frames(1);
    EXPECT_EQ(e.assets.pictureName(prompt(e.scene).picture), c.picture) << c.language << ", hidden or not";
  }
}

}  // namespace
}  // namespace vk
