#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "player/control.h"
#include "run_fixture.h"

namespace vk {
namespace {

using test::RunGame;
using test::TestGameOptions;

// A player's run: the start button, the countdown, the wheel to the left and
// back, a pause answered no, then the yes answer back to the menu.
TEST(RunScenario, StartDriveSteerPauseAndLeave) {
  TestGameOptions o;
  o.traffic = false;
  o.hazards = false;
  RunGame g(o);
  ASSERT_EQ(g.bm().controlCar, 1);
  g.input.pointerDown(240, 0.11f * 800);
  g.input.pointerUp();
  g.frames(1);
  ASSERT_EQ(g.bm().faza_Game, 2);
  EXPECT_FALSE(g.scene().get("Meny").image()->shown);
  EXPECT_EQ(g.spriteName("My_Car"), "Car_LK");
  EXPECT_EQ(g.spriteName("Control"), "Rul");
  EXPECT_EQ(g.spriteName("Indikator"), "Indikator20");
  EXPECT_TRUE(g.sprite("Asfalt_1").enabled);
  EXPECT_TRUE(g.scene().get("CarSound").sound()->isPlaying());

  g.seconds(3.2f);
  EXPECT_GT(g.bm().speedCar, 0);
  EXPECT_FALSE(g.label("OtschetStart").shown);
  g.seconds(2);
  EXPECT_GT(g.bm().speedCar, 300);

  g.hold(0.25f, 0.1f);  // wheel to the left: target 25 degrees
  g.seconds(0.5f);
  EXPECT_FLOAT_EQ(g.bm().ugolPovorota, 25);
  EXPECT_LT(g.bm().carX, -20);
  EXPECT_FLOAT_EQ(g.scene().get("Control").transform.rotation, 25);
  EXPECT_FLOAT_EQ(g.scene().get("My_Car").transform.rotation, 25);
  g.release();
  g.seconds(0.6f);
  EXPECT_FLOAT_EQ(g.bm().ugolPovorota, 0);
  const float x = g.bm().carX;
  g.seconds(0.5f);
  EXPECT_FLOAT_EQ(g.bm().carX, x) << "straight ahead";
  EXPECT_FLOAT_EQ(g.scene().get("MyCarTen").transform.x, x + 7);

  g.backKey();
  g.frames(2);
  ASSERT_TRUE(g.label("StopGame").shown);
  g.hold(0.65f, 0.48f);
  g.frames(1);
  g.release();
  g.frames(1);
  EXPECT_FALSE(g.label("StopGame").shown);
  const int metres = g.bm().proDistance / 15;
  g.seconds(1);
  EXPECT_GT(g.bm().proDistance / 15, metres);
  EXPECT_TRUE(g.scene().get("CarSound").sound()->isPlaying());

  g.backKey();
  g.frames(2);
  g.hold(0.35f, 0.48f);
  g.frames(1);
  g.release();
  g.frames(1);
  EXPECT_EQ(g.bm().faza_Game, 1);
  EXPECT_TRUE(g.scene().get("Meny").image()->shown);
  for (const char* hidden : {"My_Car", "MyCarTen", "Control", "Indikator", "Asfalt_1", "Asfalt_2"})
    EXPECT_FALSE(g.sprite(hidden).enabled) << hidden;
  EXPECT_FALSE(g.label("TextDistance").shown);
}

TEST(RunScenario, ArrowModeTurnsWhileAPadIsHeld) {
  TestGameOptions o;
  o.traffic = false;
  o.hazards = false;
  RunGame g(o);
  g.bm().controlCar = 2;
  g.pressStart();
  EXPECT_EQ(g.spriteName("Control"), "Strelki");
  EXPECT_FLOAT_EQ(g.scene().get("Control").transform.y, -350);
  g.seconds(4.5f);
  g.hold(0.9f, 0.1f);  // right pad
  g.seconds(1);
  EXPECT_FLOAT_EQ(g.bm().ugolPovorota, -40);
  EXPECT_GT(g.bm().carX, 0);
  g.release();
  g.seconds(1);
  EXPECT_FLOAT_EQ(g.bm().ugolPovorota, 0);
}

// One drive with its input timed in seconds, sampled at every second.
std::vector<float> speedsOfADrive(int fps) {
  TestGameOptions o;
  // The ramp from 0 to 300 takes a second, so a frame's shift of its start
  // by the order of scripts in the frame that ends the countdown would be
  // 3 % at 30 frames a second; the creation order keeps that frame fixed.
  o.shuffle = false;
  o.traffic = false;
  o.hazards = false;
  RunGame g(o);
  const float dt = 1.0f / static_cast<float>(fps);
  std::vector<float> speeds;
  auto second = [&] {
    g.frames(fps, dt);
    speeds.push_back(g.bm().speedCar);
  };
  g.pressStart(dt);
  g.frames(fps - 1, dt);
  speeds.push_back(g.bm().speedCar);
  for (int s = 2; s <= 6; ++s) second();
  g.hold(0.3f, 0.1f);
  for (int s = 7; s <= 8; ++s) second();
  g.release();
  for (int s = 9; s <= 10; ++s) second();
  g.hold(0.8f, 0.1f);
  second();
  g.release();
  for (int s = 12; s <= 80; ++s) second();
  return speeds;
}

TEST(RunScenario, TheSameDriveReachesTheSameSpeedAt30And60And144FramesASecond) {
  const std::vector<float> reference = speedsOfADrive(60);
  ASSERT_EQ(reference.size(), 80u);
  EXPECT_FLOAT_EQ(reference[2], 0) << "the countdown holds the car";
  EXPECT_NEAR(reference[3], 300, 1);
  EXPECT_FLOAT_EQ(reference.back(), 800);
  for (int fps : {30, 144}) {
    const std::vector<float> speeds = speedsOfADrive(fps);
    ASSERT_EQ(speeds.size(), reference.size());
    for (size_t s = 0; s < speeds.size(); ++s) {
      if (reference[s] == 0.0f)
        EXPECT_FLOAT_EQ(speeds[s], 0) << fps << " fps, second " << s + 1;
      else
        EXPECT_NEAR(speeds[s], reference[s], 0.01f * reference[s]) << fps << " fps, second " << s + 1;
    }
  }
}

}  // namespace
}  // namespace vk
