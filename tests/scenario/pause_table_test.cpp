// Every object that moves in a run, one row each: moving before the stop
// dialog opens, standing exactly still while it is open, and moving again
// once NO closes it. Each row puts its object in motion through the shared
// fields (as the scripted `set` does) at the time of the run it moves in,
// after what it needs set in the menu before START (a record to beat).

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/field_table.h"
#include "core/shared_state.h"
#include "run/run_fixture.h"

namespace vk {
namespace {

using test::RunGame;
using test::TestGameOptions;

// The countdown runs in the first three seconds of a run; everything else
// moves once it has ended.
enum class When { Countdown, Driving };

struct Mover {
  std::string what;
  When when;
  std::vector<std::pair<std::string, std::string>> set;  // shared fields that put it in motion
  std::vector<std::string> objects;                      // whose places and turns are read
  std::vector<std::string> fields;                       // shared fields read
  std::vector<std::pair<std::string, std::string>> before{};  // shared fields set in the menu, before START
};

void PrintTo(const Mover& m, std::ostream* os) { *os << m.what; }

std::vector<Mover> movers() {
  std::vector<Mover> rows = {
      {"road", When::Driving, {{"Doroga.Element_D1", "1"}, {"Doroga.Element_D2", "1"}},
       {"Asfalt_1", "Asfalt_2"}, {"Doroga.Element_D1Y", "BasicModule.speedCar", "BasicModule.proDistance"}},
      {"crossing", When::Driving, {{"Perehod.PerehodY", "300"}}, {"Perehod"}, {"Perehod.PerehodY"}},
      {"sand", When::Driving, {{"Pesok.Pesok_X", "40"}, {"Pesok.Pesok_Y", "300"}}, {"Pesok"}, {"Pesok.Pesok_Y"}},
      {"roadside trees and houses", When::Driving, {},
       {"DerevoL1", "DerevoP2", "TDerevoL3", "TDerevoP4", "DomL", "DomP"},
       {"BokObjects.Derevo1_Y", "BokObjects.Derevo2_Y", "BokObjects.Derevo3_Y", "BokObjects.Derevo4_Y"}},
      {"embankment and its cars", When::Driving, {}, {"Nasip", "TNasip", "Car_B1", "Car_B2", "Car_B3"},
       {"BokObjects.Car_B1X", "BokObjects.Car_B2X", "BokObjects.Car_B3X"}},
      {"countdown", When::Countdown, {}, {}, {"BasicModule.timeStart"}},
      // Turned and left to the wheel's return, it drifts across the road.
      {"player's car", When::Driving, {{"BasicModule.carX", "0"}, {"BasicModule.ugolPovorota", "40"}},
       {"My_Car", "MyCarTen"}, {"BasicModule.carX", "BasicModule.ugolPovorota"}},
      // A record within reach of the distance set: the line and its figure come down the road.
      {"record line", When::Driving, {{"BasicModule.proDistance", "3000"}},
       {"RecordLine", "RecordLineWord", "RecordLineDigit1", "RecordLineUnit"}, {}, {{"BasicModule.recordDistance1", "3300"}}},
  };
  for (int i = 0; i < game::kTrafficCars; ++i) {
    const std::string n = game::trafficSuffix(i);
    rows.push_back({"traffic car " + n, When::Driving, {}, {"Car_" + n, "Car_" + n + "_Ten"},
                    {"BasicModule.xCar_" + n, "BasicModule.yCar_" + n}});
  }
  for (int i = 1; i <= game::kPedestrians; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back({"pedestrian " + n, When::Driving, {{"Chel" + n + ".ChelY", std::to_string(100 + 40 * i)}},
                    {"Chel" + n, "ChelT" + n}, {"Chel" + n + ".ChelY"}});
  }
  return rows;
}

// What a row reads, each value by its name.
using Reading = std::vector<std::pair<std::string, double>>;

Reading read(RunGame& g, const Mover& m) {
  Reading r;
  for (const std::string& name : m.objects) {
    const Transform& t = g.scene().get(name).transform;
    r.emplace_back(name + ".x", t.x);
    r.emplace_back(name + ".y", t.y);
    r.emplace_back(name + ".rotation", t.rotation);
  }
  for (const std::string& name : m.fields) {
    bool found = false;
    for (const game::FieldView& f : game::fieldValues(g.shared())) {
      if (f.name != name) continue;
      found = true;
      if (const auto* v = std::get_if<const float*>(&f.value)) r.emplace_back(name, **v);
      else if (const auto* i = std::get_if<const int*>(&f.value)) r.emplace_back(name, **i);
      else ADD_FAILURE() << name << " is not a number";
    }
    if (!found) ADD_FAILURE() << "no shared field " << name;
  }
  return r;
}

// What differs between two readings of one row, "name a -> b" each.
std::string changes(const Reading& a, const Reading& b) {
  std::string out;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i].second == b[i].second) continue;
    char line[160];
    std::snprintf(line, sizeof line, "  %s %.3f -> %.3f\n", a[i].first.c_str(), a[i].second, b[i].second);
    out += line;
  }
  return out;
}

class PauseHolds : public testing::TestWithParam<Mover> {};

TEST_P(PauseHolds, MovesBeforeTheDialogStandsStillUnderItAndMovesAgainAfterNo) {
  const Mover& m = GetParam();
  TestGameOptions o;
  // Nothing touches anything, so that no contact stops or throws a row's object.
  o.traffic = false;
  o.hazards = false;
  RunGame g(o);
  for (const auto& [field, value] : m.before) {
    std::string error;
    ASSERT_TRUE(game::setField(g.shared(), field, value, error)) << error;
  }
  g.pressStart();
  ASSERT_EQ(g.bm().faza_Game, game::kRunPhase);
  g.seconds(m.when == When::Countdown ? 0.5f : 4.5f);
  ASSERT_EQ(g.bm().timeStart > 0.0f, m.when == When::Countdown);
  for (const auto& [field, value] : m.set) {
    std::string error;
    ASSERT_TRUE(game::setField(g.shared(), field, value, error)) << error;
  }
  const int steps = 12;  // a fifth of a second

  const Reading before = read(g, m);
  g.frames(steps);
  const Reading moved = read(g, m);
  ASSERT_NE(changes(before, moved), "") << m.what << " does not move before the dialog";

  // The frame of the key may still move what runs before the keeper raises
  // the flag, and a shadow follows its car's place of that frame in the
  // next, in which the dialog shows.
  g.backKey();
  g.frames(1);
  ASSERT_TRUE(g.bm().opros_Stop);
  g.frames(1);
  ASSERT_TRUE(g.label("StopGame").shown);
  const Reading paused = read(g, m);
  g.seconds(1.0f);
  EXPECT_EQ(changes(paused, read(g, m)), "") << m.what << " moved under the stop dialog";

  // NO, and the run goes on.
  g.hold(0.65f, 0.48f);
  g.frames(1);
  g.release();
  ASSERT_FALSE(g.bm().opros_Stop);
  ASSERT_EQ(g.bm().faza_Game, game::kRunPhase);
  const Reading resumed = read(g, m);
  g.frames(steps);
  EXPECT_NE(changes(resumed, read(g, m)), "") << m.what << " does not move again after NO";
}

std::string rowName(const testing::TestParamInfo<Mover>& info) {
  std::string name;
  for (char c : info.param.what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryMover, PauseHolds, testing::ValuesIn(movers()), rowName);

}  // namespace
}  // namespace vk
