// The busy run frame of the benchmarks (bench/busy_run.h) holds what they
// measure it for. Its set-up is played once here, nothing timed: a change of
// the cars, their boxes or the roadside that leaves it less busy fails here,
// with what it lacks, instead of as an error row of vk_bench.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "busy_run.h"
#include "core/car_types.h"

namespace {

using vk::bench::BusyRun;

struct Screen {
  int w, h;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << " x " << s.h; }

class BusyFrameAt : public ::testing::TestWithParam<Screen> {};

TEST_P(BusyFrameAt, HoldsAllThatMakesItBusy) {
  BusyRun run(GetParam().w, GetParam().h);
  EXPECT_EQ(run.build(), "");
}

// The sizes vk_bench draws it at.
INSTANTIATE_TEST_SUITE_P(BenchScreens, BusyFrameAt, ::testing::Values(Screen{480, 800}, Screen{1080, 1920}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

void giveType(vk::GameObject& car, int type) {
  const vk::game::CarType& t = vk::game::kCarTypes[vk::game::codeIndex(type)];
  car.box()->size = t.boxSize;
  car.box()->offset = t.boxOffset;
}

// The browser's busy frame puts the same crowd on the cars of its own run,
// which may be of any types. The least overlap of lane mates comes with a
// sedan (the least reach ahead) below a lorry (the least behind): the two
// alternations put that pair at every pair of lane mates.
struct Types {
  const char* name;
  int myCar;
  std::array<int, vk::game::kTrafficCars> traffic;
};
const Types kTypes[] = {
    {"sedans", 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"SUVs", 1, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {"lorries", 1, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {"buses", 1, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
    {"sedans and lorries", 1, {1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3}},
    {"lorries and sedans", 1, {3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1}},
    {"sedans round a bus", 4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
};

TEST(BusyCrowd, HoldsCarsOfAnyTypesTogether) {
  BusyRun run(1080, 1920);
  ASSERT_EQ(run.build(), "");
  vk::Scene& scene = run.game->scene();
  for (const Types& t : kTypes) {
    SCOPED_TRACE(t.name);
    giveType(scene.get("My_Car"), t.myCar);
    for (int i = 0; i < vk::game::kTrafficCars; ++i)
      giveType(scene.get("Car_" + vk::game::trafficSuffix(i)), t.traffic[static_cast<size_t>(i)]);
    const BusyRun::Pairs p = run.countPairs();
    EXPECT_TRUE(BusyRun::holdsTogether(p))
        << p.carOnCar << " contacts of traffic cars, " << p.onMyCar << " on the player's car";
  }
}

}  // namespace
