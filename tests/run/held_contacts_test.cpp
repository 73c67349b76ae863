// While the stop dialog is open and in the menu, contacts hold: an object
// laid over the player's car (or a traffic car over another) changes no car,
// raises no braking request and sounds nothing, and a run resumed with "no"
// goes on from exactly where it stopped.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/field_table.h"
#include "run/run_fixture.h"
#include "run/stop_game.h"

namespace vk {
namespace {

using test::RunGame;

std::map<std::string, std::string> fields(const game::SharedState& s) {
  std::map<std::string, std::string> out;
  for (const game::FieldView& f : game::fieldValues(s)) {
    std::visit([&](auto p) {
      if constexpr (std::is_same_v<decltype(p), const std::string*>) out[f.name] = *p;
      else out[f.name] = std::to_string(*p);
    }, f.value);
  }
  return out;
}

// The fields that differ, as "name: before -> after"; the network check's
// timer runs in every phase and is no part of the run.
std::string changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
  std::string out;
  for (const auto& [name, value] : before)
    if (after.at(name) != value && name != "BasicModule.zadInternet") out += name + ": " + value + " -> " + after.at(name) + "\n";
  return out;
}

int contactSounds(RunGame& g) {
  int n = g.sounds("CarUdar");
  for (int i = 1; i <= 5; ++i) n += g.sounds("ChelUdar" + std::to_string(i));
  return n;
}

// Lays the object over the player's car, box and all, as a lasting overlap.
void layOverThePlayersCar(RunGame& g, const std::string& name) {
  GameObject& o = g.scene().get(name);
  const Transform& car = g.scene().get("My_Car").transform;
  o.transform.x = car.x;
  o.transform.y = car.y;
  o.transform.rotation = 0;
  TriggerBox& box = *o.box();
  box.enabled = true;
  box.offset = {0, 0};
  box.size = {60.0f / o.transform.scaleX, 60.0f / o.transform.scaleY};
  if (name.rfind("Car_", 0) == 0) {
    game::TrafficCar& c = g.bm().cars[name == "Car_2_1" ? 3 : 7];
    c.xCar = car.x;
    c.yCar = car.y;
  }
  if (name == "Chel1") {
    g.shared().Chel[0].ChelX = car.x;
    g.shared().Chel[0].ChelY = car.y;
  }
}

TEST(HeldContacts, NothingChangesOrSoundsWhilePausedOrInTheMenuAndTheRunResumesUnchanged) {
  struct Case {
    const char* what;
    const char* laid;        // laid over the player's car
    const char* alsoLaid;    // and, for two traffic cars, over it too
  };
  const Case cases[] = {
      {"a traffic car on the player's car", "Car_2_1", nullptr},
      {"the player's car between two traffic cars", "Car_2_1", "Car_3_2"},
      {"a pedestrian", "Chel1", nullptr},
      {"the embankment", "Nasip", nullptr},
  };
  for (const Case& c : cases) {
    for (bool menu : {false, true}) {
      const std::string what = std::string(c.what) + (menu ? ", in the menu" : ", with the dialog open");
      test::TestGameOptions o;
      o.seed = 11;
      RunGame g(o);
      g.pressStart();
      g.seconds(4.0f);  // past the countdown, driving
      ASSERT_GT(g.bm().speedCar, 0.0f) << what;
      g.backKey();
      g.frames(1);
      ASSERT_TRUE(g.bm().opros_Stop) << what;
      if (menu) {
        g.tap(0.3f, 0.48f);  // "yes"
        g.frames(1);
        ASSERT_EQ(g.bm().faza_Game, game::kMenuPhase) << what;
      }
      layOverThePlayersCar(g, c.laid);
      if (c.alsoLaid) layOverThePlayersCar(g, c.alsoLaid);
      const auto before = fields(g.shared());
      g.game->events().clear();
      g.seconds(1.0f);
      const auto after = fields(g.shared());
      for (const char* field : {"BasicModule.isprCar", "BasicModule.speedCar", "BasicModule.ugolPovorota",
                                "BasicModule.carX", "BasicModule.chuvUpr", "Chel1.ChelX", "Chel1.ChelY"})
        EXPECT_EQ(after.at(field), before.at(field)) << what << ": " << field;
      for (int i = 0; i < game::kTrafficCars; ++i) {
        for (const char* stem : {"speedCar", "ugolCar", "xCar", "yCar", "brakeCar"}) {
          const std::string field = "BasicModule." + std::string(stem) + "_" + game::trafficSuffix(i);
          EXPECT_EQ(after.at(field), before.at(field)) << what << ": " << field;
        }
      }
      EXPECT_EQ(contactSounds(g), 0) << what;
      if (!menu) {
        EXPECT_EQ(changes(before, after), "") << what << ": the paused run held still";
        g.tap(0.7f, 0.48f);  // "no"
        EXPECT_FALSE(g.bm().opros_Stop) << what;
      }
    }
  }
}

}  // namespace
}  // namespace vk
