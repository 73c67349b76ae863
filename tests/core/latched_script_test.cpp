#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_script.h"
#include "platform/ad_service.h"
#include "platform/asset_catalog.h"
#include "platform/context.h"
#include "platform/headless/headless_device.h"
#include "platform/events.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/settings_store.h"

namespace vk::game {
namespace {

// Wants to be active while `on` is set and writes down the steps it is given.
class Probe : public LatchedScript {
 public:
  Probe(SharedState& shared, bool startsOn) : LatchedScript(shared, startsOn) {}
  bool on = false;
  std::vector<std::string> steps;

 private:
  bool wanted() const override { return on; }
  void whileOn(Context&) override { steps.push_back("on"); }
  void whileOff(Context&) override { steps.push_back("off"); }
};

// Switching on also records itself, in place of the default.
class OwnSwitch : public Probe {
 public:
  using Probe::Probe;

 private:
  void onSwitchedOn(Context&) override { steps.push_back("switched on"); }
};

// One object with a sprite, a label, a screen image and a trigger box.
class LatchedScriptTest : public ::testing::Test {
 protected:
  template <class S>
  S& attach(bool startsOn) {
    GameObject& o = scene.add("Probe");
    o.addSprite();
    o.addLabel();
    o.addImage();
    o.addBox();
    return static_cast<S&>(o.attach(std::make_unique<S>(shared, startsOn)));
  }
  // The object's sprite, label and image: shown or hidden.
  std::vector<bool> shown() {
    GameObject& o = scene.get("Probe");
    return {o.sprite()->enabled, o.label()->shown, o.image()->shown};
  }

  SharedState shared;
  Scene scene;
  AssetCatalog assets;
  HeadlessDevice device;
  SettingsStore store{""};
  NullAdService ads;
  Random random{3};
  EventLog events;
  Context ctx{scene, assets, device, store, ads, random, events, 480, 800};
};

TEST_F(LatchedScriptTest, AChangeShowsOrHidesTheObjectsOwnPicturesButNotItsBox) {
  Probe& p = attach<Probe>(true);
  using Shown = std::vector<bool>;
  p.on = false;
  p.perFrame(ctx);
  EXPECT_EQ(shown(), (Shown{false, false, false}));
  EXPECT_TRUE(scene.get("Probe").box()->enabled);

  // Shown again only by a change: what the script hides while on stays hidden.
  p.on = true;
  p.perFrame(ctx);
  EXPECT_EQ(shown(), (Shown{true, true, true}));
  scene.get("Probe").label()->shown = false;
  p.perFrame(ctx);
  EXPECT_EQ(shown(), (Shown{true, false, true}));
}

TEST_F(LatchedScriptTest, TheStepFollowsTheActivityOfTheSameFrame) {
  OwnSwitch& p = attach<OwnSwitch>(false);
  const bool wants[] = {false, true, true, false, true};
  for (bool w : wants) {
    p.on = w;
    p.perFrame(ctx);
  }
  EXPECT_EQ(p.steps, (std::vector<std::string>{"off", "switched on", "on", "on", "off", "switched on", "on"}));
  // The overridden switch-on leaves the pictures as they were; the default
  // switch-off hid them.
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(p.sost_Object_Tek);
  EXPECT_TRUE(p.sost_Object_New);
}

}  // namespace
}  // namespace vk::game
