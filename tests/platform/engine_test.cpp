/*
 * Runs the engine on small scenes and checks the order and number of its calls into scripts.
 * Recorder scripts write their calls into one shared log, which the tests compare or count.
 * Engine::start completes the scene, then runs the create steps and after them the first-frame
 * steps; Engine::frame hands out overlaps, presses and releases before the per-frame steps. Most
 * tests set up their objects first and then call the fixture's start(), which clears the log so
 * that just the frames are left in it.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/asset_catalog.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/headless/headless_audio.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/settings_store.h"

namespace vk {
namespace {

// Writes down every step it is called for.
class Recorder : public Script {
 public:
  // The log belongs to the test and is shared, so entries of different objects keep their order
  // among each other.
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void onCreate(Context&) override { log_.push_back(object().name() + ".create"); }
  void firstFrame(Context&) override { log_.push_back(object().name() + ".first"); }
  void perFrame(Context& ctx) override {
    log_.push_back(object().name() + ".frame");
    held.push_back(ctx.input().pointerHeld);
  }
  void onOverlap(Context&, GameObject& other, float step) override {
    log_.push_back(object().name() + ".overlap:" + other.name());
    steps.push_back(step);
  }
  void onPress(Context&) override { log_.push_back(object().name() + ".press"); }
  void onRelease(Context&) override { log_.push_back(object().name() + ".release"); }

  std::vector<float> steps;
  std::vector<bool> held;

 private:
  std::vector<std::string>& log_;
};

class NoDevice : public Device {
 public:
  std::string languageName() override { return "English"; }
  bool networkReachable() override { return false; }
  void openAddress(const std::string&) override {}
};

class EngineTest : public ::testing::Test {
 protected:
  Recorder& addScripted(const std::string& name) {
    GameObject& o = scene.add(name);
    // The object takes over the script. The cast holds because attach hands back the script just
    // given to it.
    return static_cast<Recorder&>(o.attach(std::make_unique<Recorder>(log)));
  }
  void start() {
    engine = std::make_unique<Engine>(scene, assets,
                                      EngineServices{device, store, ads, audio, events, random}, 480, 800);
    engine->start();
    log.clear();
  }
  int count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }

  // Members are destroyed in reverse order: the engine before the scene and services it was given,
  // and the log last, after the recorders that refer to it.
  std::vector<std::string> log;
  Scene scene;
  AssetCatalog assets;
  NoDevice device;
  SettingsStore store{""};
  EventLog events;
  NullAdService ads;
  HeadlessAudio audio{assets};
  Random random{3};
  std::unique_ptr<Engine> engine;
};

TEST_F(EngineTest, StartRunsEveryCreateStepBeforeAnyFirstFrameStep) {
  addScripted("a");
  addScripted("b");
  // Not start(), which would clear the entries under test.
  engine = std::make_unique<Engine>(scene, assets, EngineServices{device, store, ads, audio, events, random}, 480, 800);
  engine->start();
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "b.create", "a.first", "b.first"}));
}

// A script attached once the scene is complete may be handed any object,
// also one added after its own; it takes part in every step like the rest.
TEST_F(EngineTest, StartCompletesTheSceneOnceBeforeAnyStep) {
  GameObject& late = scene.add("late");
  std::vector<std::string> order;
  scene.whenComplete([&](Scene& s) {
    order.push_back("wire");
    EXPECT_NE(s.find("last"), nullptr) << "every object exists";
    late.attach(std::make_unique<Recorder>(log));
    // Work handed in while the scene completes joins the end of the queue, so it runs after
    // "second", which was waiting already.
    s.whenComplete([&](Scene&) { order.push_back("added while completing"); });
  });
  scene.whenComplete([&](Scene&) { order.push_back("second"); });
  addScripted("last");
  engine = std::make_unique<Engine>(scene, assets, EngineServices{device, store, ads, audio, events, random}, 480, 800);
  engine->start();
  EXPECT_EQ(order, (std::vector<std::string>{"wire", "second", "added while completing"}));
  // The order is that of the objects, not of attaching: late was added first and got its script
  // last.
  EXPECT_EQ(log, (std::vector<std::string>{"late.create", "last.create", "late.first", "last.first"}));
  EXPECT_TRUE(scene.completed());
  scene.complete();
  EXPECT_EQ(order.size(), 3u) << "the work runs once";
  EXPECT_THROW(scene.whenComplete([](Scene&) {}), std::logic_error);
}

TEST_F(EngineTest, AnOverlapLastingSeveralStepsCallsBothHandlersInEachStep) {
  Recorder& a = addScripted("a");
  Recorder& b = addScripted("b");
  scene.get("a").addBox().size = {10, 10};
  scene.get("b").addBox().size = {10, 10};
  scene.get("b").transform.x = 5;
  start();
  engine->frame(0.1f, {});  // five steps of 0.02 s
  EXPECT_EQ(engine->physicsStepsLastFrame(), 5);
  EXPECT_EQ(count("a.overlap:b"), 5);
  EXPECT_EQ(count("b.overlap:a"), 5);
  ASSERT_FALSE(a.steps.empty());
  EXPECT_FLOAT_EQ(a.steps[0], 0.02f);
  EXPECT_EQ(b.steps.size(), 5u);
  // Handlers run before the per-frame steps of the same frame.
  EXPECT_EQ(log.back().find(".frame") != std::string::npos, true);
  EXPECT_NE(log.front().find(".overlap"), std::string::npos);
}

TEST_F(EngineTest, PhysicsStepsFollowTheTimeThatPassed) {
  addScripted("a");
  addScripted("b");
  scene.get("a").addBox();
  scene.get("b").addBox();
  start();
  int steps = 0;
  for (int i = 0; i < 60; ++i) {  // one second at 60 frames a second
    // A frame of about 0.0167 s is shorter than a step of 0.02 s, so unused time has to carry
    // over: some frames take no step, and 60 frames make 50 steps.
    engine->frame(1.0f / 60.0f, {});
    steps += engine->physicsStepsLastFrame();
  }
  EXPECT_EQ(steps, 50);
  engine->frame(0.02f, {});
  EXPECT_EQ(engine->physicsStepsLastFrame(), 1);
}

// The boxes keep their default size and place, so they lie on one another, and the switches alone
// decide what is reported.
TEST_F(EngineTest, DisabledBoxesSilentLayersAndScriptlessObjects) {
  addScripted("a");
  addScripted("b");
  scene.add("plain").addBox();  // no script: it is reported to others only
  scene.get("a").addBox();
  TriggerBox& off = scene.get("b").addBox();
  off.enabled = false;
  start();
  engine->frame(0.02f, {});
  EXPECT_EQ(count("a.overlap:plain"), 1);
  EXPECT_EQ(count("a.overlap:b"), 0);

  off.enabled = true;
  // Layers 1 and 2 are silent towards each other. plain stays out of that pair, and its overlap
  // with b shows that b is switched on again.
  off.layer = 2;
  scene.get("a").box()->layer = 1;
  scene.silence(1, 2);
  log.clear();
  engine->frame(0.02f, {});
  EXPECT_EQ(count("a.overlap:b"), 0);
  EXPECT_EQ(count("b.overlap:plain"), 1);
}

// Switches its own box off when it is touched, as a knocked-over object does.
class SwitchesOff : public Script {
 public:
  int calls = 0;
  void onOverlap(Context&, GameObject&, float) override {
    ++calls;
    object().box()->enabled = false;
  }
};

// Both cars touch p in the same step. Whichever comes first makes p switch its box off, yet the
// second pair is still reported to both sides; the switch takes effect from the next step.
TEST_F(EngineTest, EveryOverlapOfAStepIsReportedEvenIfAHandlerSwitchesItsBoxOff) {
  GameObject& p = scene.add("p");
  p.addBox();
  auto& s = static_cast<SwitchesOff&>(p.attach(std::make_unique<SwitchesOff>()));
  addScripted("car1");
  addScripted("car2");
  scene.get("car1").addBox();
  scene.get("car2").addBox().size = {1, 1};
  scene.get("car2").transform.x = 0.5f;
  start();
  engine->frame(0.02f, {});
  EXPECT_EQ(s.calls, 2);
  EXPECT_EQ(count("car1.overlap:p"), 1);
  EXPECT_EQ(count("car2.overlap:p"), 1);
  engine->frame(0.02f, {});
  EXPECT_EQ(s.calls, 2);
}

TEST_F(EngineTest, ATapBetweenTwoFramesCountsAsHeldAndReachesTheImage) {
  Recorder& button = addScripted("button");
  ScreenImage& img = scene.get("button").addImage();
  // On a 480x800 screen the middle is (240, 400), the point tapped below, and the image reaches 50
  // pixels from it each way.
  img.anchor = {0.5f, 0.5f};
  img.rect = {-50, -50, 100, 100};
  start();

  InputCollector in;
  // Down and up both fall before the first take(), so the pointer is already up when the frame
  // runs and must still count as held.
  in.pointerDown(240, 400);
  in.pointerUp();
  engine->frame(1.0f / 60.0f, in.take());
  ASSERT_EQ(button.held.size(), 1u);
  EXPECT_TRUE(button.held[0]);
  EXPECT_EQ(count("button.press"), 1);
  EXPECT_EQ(count("button.release"), 1);

  engine->frame(1.0f / 60.0f, in.take());
  EXPECT_FALSE(button.held[1]);
}

TEST_F(EngineTest, TheReleaseGoesToTheImageThePressBeganOnWhereverItEnds) {
  addScripted("menu");
  ScreenImage& back = scene.get("menu").addImage();
  back.rect = {-240, -400, 480, 800};
  back.order = 0;
  addScripted("dialog");
  ScreenImage& front = scene.get("dialog").addImage();
  front.rect = {-100, -100, 200, 200};
  front.order = 5;
  start();

  InputCollector in;
  in.pointerDown(240, 400);  // on both: the dialog lies on top
  engine->frame(0.016f, in.take());
  // This point lies 230 pixels left of the press, outside a dialog 200 wide, yet the dialog gets
  // the release and the menu does not.
  in.pointerMove(10, 10);
  in.pointerUp();
  engine->frame(0.016f, in.take());
  EXPECT_EQ(log, (std::vector<std::string>{"dialog.press", "menu.frame", "dialog.frame",
                                           "dialog.release", "menu.frame", "dialog.frame"}));

  log.clear();
  front.shown = false;  // hidden images take no presses
  in.pointerDown(240, 400);
  in.pointerUp();
  engine->frame(0.016f, in.take());
  EXPECT_EQ(count("menu.press"), 1);
  EXPECT_EQ(count("menu.release"), 1);
  EXPECT_EQ(count("dialog.press"), 0);
}

TEST_F(EngineTest, ShuffledOrderStillRunsEveryScriptOncePerFrame) {
  for (const char* n : {"a", "b", "c", "d", "e"}) addScripted(n);
  start();
  engine->shuffleOrder(11);
  std::vector<std::string> first;
  bool orderChanged = false;
  // Twenty frames, as a new order may by chance equal the first one: five scripts have 120 orders.
  for (int f = 0; f < 20; ++f) {
    log.clear();
    engine->frame(0.016f, {});
    // Five entries, and below one for each name: no script is left out and none runs twice.
    ASSERT_EQ(log.size(), 5u);
    for (const char* n : {"a", "b", "c", "d", "e"}) EXPECT_EQ(count(std::string(n) + ".frame"), 1);
    if (f == 0) first = log;
    else if (log != first) orderChanged = true;
  }
  EXPECT_TRUE(orderChanged);
}

}  // namespace
}  // namespace vk
