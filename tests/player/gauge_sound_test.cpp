#include <gtest/gtest.h>

#include <string>

#include "player/car_sound.h"
#include "player_fixture.h"
#include "road/road_parts.h"

namespace vk {
namespace {

using test::PartScene;
using test::Player;

TEST(Gauge, ShowsThePictureOfTheCondition) {
  Player p;
  p.startRun();
  EXPECT_EQ(p.spriteName("Indikator"), "Indikator20");
  EXPECT_TRUE(p.scene.get("Indikator").sprite()->enabled);
  struct Step {
    int condition;
    const char* picture;
  };
  // Values outside 0 ... 20 leave the picture.
  for (const Step s : {Step{13, "Indikator13"}, Step{0, "Indikator0"}, Step{21, "Indikator0"}, Step{7, "Indikator7"},
                       Step{-1, "Indikator7"}, Step{20, "Indikator20"}}) {
    p.bm().isprCar = s.condition;
    p.frames(1);
    EXPECT_EQ(p.spriteName("Indikator"), s.picture) << s.condition;
  }
  p.bm().faza_Game = game::kMenuPhase;
  p.frames(1);
  EXPECT_FALSE(p.scene.get("Indikator").sprite()->enabled);
}

TEST(Gauge, AContactShowsInTheNextFrame) {
  Player p;
  GameObject& car = p.addToucher("Car_3_3", 20, -216);
  car.box()->enabled = false;
  p.startRun();
  p.bm().isprCar = 13;
  p.frames(1);
  ASSERT_EQ(p.spriteName("Indikator"), "Indikator13");
  p.bm().speedCar = 700;
  car.box()->enabled = true;
  p.frames(1);  // the contact comes in the physics step, before the gauge's step
  EXPECT_EQ(p.bm().isprCar, 11);
  EXPECT_EQ(p.spriteName("Indikator"), "Indikator11");
}

// The gauge sits in the top-left corner of the visible world on any screen.
// At the top left, but below the band a banner covers across the top of the
// screen: 1/16 of its height, 50 world units up to 2:1. A taller screen shows
// 420 world units across and y -400 ... 400 in a band at its bottom, and the
// gauge stands in the strip above it.
TEST(Gauge, LiesInTheTopLeftCornerBelowABannersBand) {
  struct Screen {
    int w, h;
  };
  for (const Screen sc : {Screen{480, 800}, Screen{1080, 2400}, Screen{1080, 1920}, Screen{1440, 3200}}) {
    Player p(sc.w, sc.h);
    p.startRun();
    const float w = static_cast<float>(sc.w), h = static_cast<float>(sc.h);
    const bool tall = h > 2 * w;
    const float ppu = tall ? w / 420 : h / 800;
    const float halfWidth = w / ppu / 2;
    const float screenTop = tall ? (h - 400 * ppu) / ppu : 400;  // world y of the top edge
    const float banner = h / 16 / ppu;
    const GameObject& gauge = p.scene.get("Indikator");
    const Transform& t = gauge.transform;
    const Vec2 size = p.assets.spriteSpec(gauge.sprite()->sprite).size;
    const float left = t.x - size.x / 2 * t.scaleX, top = t.y + size.y / 2 * t.scaleY;
    EXPECT_GE(left, -halfWidth) << sc.w << "x" << sc.h;
    EXPECT_LT(left, -halfWidth + 20) << sc.w << "x" << sc.h;
    EXPECT_LE(top, screenTop - banner) << sc.w << "x" << sc.h;
    EXPECT_GT(top, screenTop - banner - 20) << sc.w << "x" << sc.h;
    if (tall) EXPECT_GT(t.y - size.y / 2 * t.scaleY, 400) << sc.w << "x" << sc.h << ": above the world's band";
  }
}

struct Driving : Player {
  explicit Driving(int type = 1, int sound = 1) {
    bm().soundOn = sound;
    startRun(type);
  }
  SoundSource& source() { return *scene.get("CarSound").sound(); }
  game::CarSound& script() { return Player::script<game::CarSound>("CarSound"); }
};

TEST(DrivingSound, EachTypeHasItsClipAndBasePitch) {
  struct Case {
    int type;
    const char* clip;
    float base;
  };
  for (const Case c : {Case{1, "Car1Sound", 0.6f}, Case{2, "Car2Sound", 0.8f}, Case{3, "Car3Sound", 0.2f},
                       Case{4, "Car4Sound", 0.4f}}) {
    Driving e(c.type);
    EXPECT_TRUE(e.source().isPlaying()) << "started in the run's first frame";
    EXPECT_EQ(e.assets.clipName(e.source().clip()), c.clip);
    e.frames(1);
    EXPECT_FLOAT_EQ(e.source().volume(), 0.5f) << "standing";
    EXPECT_FLOAT_EQ(e.source().pitch(), c.base) << c.clip;
  }
}

TEST(DrivingSound, LouderAndHigherWithSpeed) {
  struct Case {
    int type;
    float speed;
    float waver;
    float volume, pitch;
  };
  const Case cases[] = {
      {3, 600, 0.1f, 600.0f / 1600 + 0.5f, 0.8f},
      {1, 800, 0.0f, 1.0f, 0.6f + 800.0f / 1200},
      {4, 0, 0.25f, 0.5f, 0.65f},
  };
  for (const Case& c : cases) {
    Driving e(c.type);
    e.script().dobGaz = c.waver;
    e.script().vrdGaz = 0;  // keep the waver where it is
    e.bm().speedCar = c.speed;
    e.frames(1);
    EXPECT_FLOAT_EQ(e.source().volume(), c.volume) << c.type << " at " << c.speed;
    EXPECT_FLOAT_EQ(e.source().pitch(), c.pitch) << c.type << " at " << c.speed;
  }
}

TEST(DrivingSound, TheWaverClimbsWhileDrivingAndFallsBackToARandomValue) {
  Driving e;
  e.bm().speedCar = 0;
  e.frames(50);
  EXPECT_FLOAT_EQ(e.script().dobGaz, 0) << "stands still while the car stands";
  e.bm().speedCar = 300;
  e.frames(50);
  EXPECT_NEAR(e.script().dobGaz, 0.05f, 1e-4f) << "0.05 a second at first";

  int drops = 0;
  float lowest = 1, highest = 0;
  for (int f = 0; f < 60 * 50; ++f) {
    const float before = e.script().dobGaz;
    e.frames(1);
    const float after = e.script().dobGaz;
    const float rate = e.script().vrdGaz;
    ASSERT_GE(rate, 0.01f);
    ASSERT_LE(rate, 0.2f);
    ASSERT_LE(after, 0.3f + 0.2f * 0.02f);
    if (after < before) {
      ++drops;
      ASSERT_GT(before + 0.2f * 0.02f, 0.3f) << "drops only above 0.3";
      ASSERT_GE(after, 0.0f);
      ASSERT_LE(after, 0.2f);
      lowest = std::min(lowest, after);
      highest = std::max(highest, after);
    }
    EXPECT_FLOAT_EQ(e.source().pitch(), after + 0.6f + 300.0f / 1200);
  }
  EXPECT_GT(drops, 10);
  EXPECT_LT(lowest, 0.05f) << "the new value is spread over the range";
  EXPECT_GT(highest, 0.15f);
}

TEST(DrivingSound, SilentWithSoundOffAndInTheMenu) {
  Driving off(1, 0);
  off.frames(30);
  EXPECT_FALSE(off.source().isPlaying());
  EXPECT_EQ(off.sounds("Car1Sound", "play"), 0);

  Player menu;
  menu.start();
  menu.frames(30);
  EXPECT_FALSE(menu.scene.get("CarSound").sound()->isPlaying());
}

TEST(DrivingSound, StopsForTheDialogAndStartsAgainAfterIt) {
  Driving e;
  e.bm().speedCar = 300;
  e.frames(10);
  e.bm().opros_Stop = true;
  e.frames(1);
  EXPECT_FALSE(e.source().isPlaying());
  e.frames(10);
  EXPECT_FALSE(e.source().isPlaying());
  e.events.clear();
  e.bm().opros_Stop = false;
  e.frames(1);
  EXPECT_TRUE(e.source().isPlaying());
  EXPECT_EQ(e.sounds("Car1Sound", "play"), 1) << "from the clip's beginning";
}

// A contact that wrecks the car: the driving sound stops for good and the
// road brakes the car at 300 a second to exactly 0.
TEST(DrivingSound, AWreckingContactStopsItAndTheRoadBrakesTheCarToZero) {
  PartScene p({game::buildRoadObjects, game::buildPlayerObjects});
  GameObject& car = p.addToucher("Car_2_3", 30, -216);
  car.box()->enabled = false;
  p.start();
  p.bm().faza_Game = game::kRunPhase;
  p.frames(1);
  p.bm().speedCar = 650;
  p.bm().isprCar = 2;
  p.frames(10);
  const SoundSource& engine = *p.scene.get("CarSound").sound();
  ASSERT_TRUE(engine.isPlaying());

  car.box()->enabled = true;
  p.frames(1);
  car.box()->enabled = false;
  EXPECT_EQ(p.bm().isprCar, 0);
  EXPECT_FALSE(engine.isPlaying());
  float speed = p.bm().speedCar;
  int frames = 0;
  while (p.bm().speedCar > 0 && frames < 500) {
    p.frames(1);
    ++frames;
    if (p.bm().speedCar > 0) {
      EXPECT_NEAR(p.bm().speedCar, speed - 6, 1e-3f);  // 300 a second at 0.02 s
    }
    speed = p.bm().speedCar;
    EXPECT_FALSE(engine.isPlaying());
  }
  p.frames(1);
  EXPECT_FLOAT_EQ(p.bm().speedCar, 0);
  p.frames(50);
  EXPECT_FLOAT_EQ(p.bm().speedCar, 0);
  EXPECT_FALSE(engine.isPlaying());
}

}  // namespace
}  // namespace vk
