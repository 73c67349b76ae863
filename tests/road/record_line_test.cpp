// The record line: where it comes and what it says, its chime as the car
// passes it, no line without a record or outside a run, and that it touches
// nothing in a whole game.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/field_table.h"
#include "core/language.h"
#include "platform/svg_recipe.h"
#include "road/record_line.h"
#include "road/road_parts.h"
#include "run/run_fixture.h"
#include "run/text_distance.h"

namespace vk {
namespace {

using game::RecordLine;
using test::PartScene;
using test::RunGame;
using test::TestGameOptions;

const std::vector<std::string> kFigure = [] {
  std::vector<std::string> names{"RecordLineWord"};
  for (int i = 1; i <= RecordLine::kDigits; ++i) names.push_back("RecordLineDigit" + std::to_string(i));
  names.push_back("RecordLineUnit");
  return names;
}();

// What each piece's picture reads.
std::string pieceText(const std::string& slot) {
  static const std::map<std::string, std::string> words{{"RecordWordEnglish", "BEST"},
                                                        {"RecordWordRussian", "РЕКОРД"},
                                                        {"RecordUnitEnglish", "m"},
                                                        {"RecordUnitRussian", "м"}};
  if (auto w = words.find(slot); w != words.end()) return w->second;
  if (slot.rfind("RecordDigit", 0) == 0 && slot.size() == 12) return slot.substr(11);
  return "?" + slot;
}

// The line alone, its record given in the shared state as the menu leaves
// it; nothing moves the distance but the test.
struct Line : PartScene {
  explicit Line(int record, const std::string& language = "English", int type = 1)
      : PartScene({game::buildRecordLineObjects}) {
    bm().tipCar = type;
    *bm().recordFor(type) = record;
    bm().Lanquage = language;
    start();
    frames(1);
  }
  void startRun(int distance = 0) {
    bm().proDistance = distance;
    bm().faza_Game = game::kRunPhase;
    frames(1);
  }
  void driveTo(int distance) {
    bm().proDistance = distance;
    frames(1);
  }
  const GameObject& line() { return scene.get("RecordLine"); }
  bool shown() { return line().sprite()->enabled; }
  // Every piece of the figure shown, left to right, as one text.
  std::string figure() {
    std::string text;
    for (const std::string& name : kFigure) {
      if (!scene.get(name).sprite()->enabled) continue;
      const std::string piece = pieceText(spriteName(name));
      const bool digit = name.rfind("RecordLineDigit", 0) == 0;
      const bool afterDigit = !text.empty() && text.back() >= '0' && text.back() <= '9';
      text += text.empty() || (digit && afterDigit) ? piece : " " + piece;
    }
    return text;
  }
  int chimes() { return sounds("RecordChime"); }
};

TEST(RecordLine, ComesWithinOneScreenOfTheRecordAndStandsWhereTheCarWillReachIt) {
  struct Case {
    int ahead;  // the record less the distance driven
    bool shown;
  };
  const Case cases[] = {{5000, false}, {801, false}, {800, true}, {300, true}, {1, true},
                        {0, true},     {-400, true}, {-800, true}, {-801, false}, {-5000, false}};
  const int record = 10770;
  for (const Case& c : cases) {
    Line l(record);
    l.startRun(record - 5000);
    l.driveTo(record - c.ahead);
    EXPECT_EQ(l.shown(), c.shown) << c.ahead << " short of the record";
    for (const char* name : {"RecordLineWord", "RecordLineDigit1", "RecordLineDigit3", "RecordLineUnit"})
      EXPECT_EQ(l.scene.get(name).sprite()->enabled, c.shown) << name << ", " << c.ahead << " short";
    EXPECT_FALSE(l.scene.get("RecordLineDigit4").sprite()->enabled) << "a fourth digit of 718";
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(l.line().transform.y, RecordLine::kCarY + static_cast<float>(c.ahead)) << c.ahead << " short";
    for (const std::string& name : kFigure)
      EXPECT_FLOAT_EQ(l.scene.get(name).transform.y, l.line().transform.y) << name << " off the line";
  }
}

TEST(RecordLine, ShowsTheRecordAsTheReadOutWritesItsMetres) {
  struct Case {
    const char* language;
    int record;
    const char* figure;
  };
  const Case cases[] = {
      {"English", 10770, "BEST 718 m"},    {"Russian", 10770, "РЕКОРД 718 м"},
      {"Ukrainian", 10784, "РЕКОРД 718 м"}, {"English", 15, "BEST 1 m"},
      {"English", 14, "BEST 0 m"},         {"German", 1500000, "BEST 100000 m"},
      {"English", INT_MAX, "BEST 143165576 m"},
  };
  for (const Case& c : cases) {
    Line l(c.record, c.language);
    l.startRun(c.record);
    ASSERT_TRUE(l.shown()) << c.figure;
    EXPECT_EQ(l.figure(), c.figure);
    // The metres are the read-out's at the record's distance.
    const std::string readout = game::TextDistance::readout(0.0f, c.record, game::usesRussian(c.language));
    EXPECT_EQ(l.figure().substr(l.figure().find(' ') + 1), readout.substr(readout.find("- ") + 2)) << readout;

    // Left to right, centred on the road, inside the strip however long.
    float last = -1e9f, left = 1e9f, right = -1e9f;
    for (const std::string& name : kFigure) {
      const GameObject& o = l.scene.get(name);
      if (!o.sprite()->enabled) continue;
      const float half = l.assets.spriteSpec(o.sprite()->sprite).size.x * o.transform.scaleX / 2.0f;
      EXPECT_GT(o.transform.x, last) << name << " out of its place in " << c.figure;
      last = o.transform.x;
      left = std::min(left, o.transform.x - half);
      right = std::max(right, o.transform.x + half);
    }
    EXPECT_NEAR(left + right, 0.0f, 4.0f) << c.figure << " off the middle";
    EXPECT_GE(left, -120.0f) << c.figure;
    EXPECT_LE(right, 120.0f) << c.figure;
  }
}

TEST(RecordLine, ChimesOnceAsTheCarPassesItWithTheSoundEffectsOn) {
  for (int soundOn : {1, 0}) {
    Line l(900);
    l.bm().soundOn = soundOn;
    l.startRun();
    for (int d = 0; d <= 1400; d += 7) {
      l.driveTo(d);
      EXPECT_EQ(l.chimes(), d >= 900 && soundOn == 1 ? 1 : 0) << "at " << d << ", sound " << soundOn;
    }
    // Thrown back short of the line and past it again: it was passed once.
    l.driveTo(850);
    l.driveTo(1000);
    EXPECT_EQ(l.chimes(), soundOn == 1 ? 1 : 0) << "sound " << soundOn;
    EXPECT_TRUE(l.script<RecordLine>("RecordLine").passed());
  }
}

TEST(RecordLine, NoneWithoutARecordOfTheChosenTypeNorOutsideARun) {
  struct Case {
    const char* what;
    int type;
    std::array<int, 4> records;
  };
  const Case cases[] = {
      {"no record yet", 1, {0, 0, 0, 0}},
      {"records of the other types only", 2, {900, 0, 900, 900}},
      {"a record below zero", 3, {900, 900, -900, 900}},
  };
  for (const Case& c : cases) {
    Line l(0, "English", c.type);
    for (int t = 1; t <= 4; ++t) *l.bm().recordFor(t) = c.records[static_cast<size_t>(t - 1)];
    l.startRun();
    for (int d = 0; d <= 1800; d += 100) {
      l.driveTo(d);
      EXPECT_FALSE(l.shown()) << c.what << " at " << d;
    }
    EXPECT_EQ(l.chimes(), 0) << c.what;
  }

  // The menu, with a record within reach of the last run's distance.
  Line menu(900);
  menu.driveTo(900);
  menu.frames(60);
  EXPECT_FALSE(menu.shown()) << "in the menu";

  // The run ends in the menu with the line on the road.
  Line back(900);
  back.startRun(700);
  ASSERT_TRUE(back.shown());
  back.bm().faza_Game = game::kMenuPhase;
  back.frames(1);
  EXPECT_FALSE(back.shown()) << "back in the menu";
  for (const std::string& name : kFigure) EXPECT_FALSE(back.scene.get(name).sprite()->enabled) << name;
}

TEST(RecordLine, TheRecordAtTheRunsStartIsTheOneToBeat) {
  Line l(900);
  l.startRun(500);
  ASSERT_FLOAT_EQ(l.line().transform.y, RecordLine::kCarY + 400.0f);
  *l.bm().recordFor(1) = 2000;  // as a game on the same folder may store
  l.driveTo(600);
  EXPECT_FLOAT_EQ(l.line().transform.y, RecordLine::kCarY + 300.0f);
  EXPECT_EQ(l.figure(), "BEST 60 m");

  // The next run beats the new one.
  l.bm().faza_Game = game::kMenuPhase;
  l.frames(1);
  l.startRun(1500);
  EXPECT_FLOAT_EQ(l.line().transform.y, RecordLine::kCarY + 500.0f);
  EXPECT_EQ(l.figure(), "BEST 133 m");
}

// Every shared field and every object but the line's own, as text.
std::map<std::string, std::string> world(RunGame& g) {
  std::map<std::string, std::string> out;
  for (const game::FieldView& f : game::fieldValues(g.shared())) {
    if (f.name.rfind("BasicModule.recordDistance", 0) == 0) continue;
    std::visit([&](const auto* v) {
      if constexpr (std::is_same_v<decltype(v), const std::string*>) out[f.name] = *v;
      else out[f.name] = std::to_string(*v);
    }, f.value);
  }
  for (const auto& o : g.scene().objects()) {
    if (o->name().rfind("RecordLine", 0) == 0) continue;
    const Transform& t = o->transform;
    std::string s = std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.rotation);
    if (const SpriteRenderer* sr = o->sprite()) s += " sprite " + std::to_string(sr->sprite) + (sr->enabled ? "+" : "-");
    if (const TriggerBox* b = o->box()) s += b->enabled ? " box+" : " box-";
    out["object " + o->name()] = s;
  }
  return out;
}

TEST(RecordLine, TouchesNothingTheCarTrafficAndPedestriansCrossIt) {
  // Two games alike but for the record: in one the line comes down the road
  // with a crossing's pedestrians on it, through the traffic and under the
  // player's car.
  const int record = 3000;
  auto drive = [&](bool withRecord, std::vector<std::map<std::string, std::string>>& seen) {
    RunGame g;
    g.bm().recordDistance1 = withRecord ? record : 0;
    g.pressStart();
    g.seconds(3.5f);
    g.bm().proDistance = record - 600;
    g.shared().Perehod.PerehodY = RecordLine::kCarY + 600.0f;
    for (game::ChelState& c : g.shared().Chel) c.inicChel = true;
    // A traffic car of each group below the line, slower than the road, so the line comes over them.
    for (int group = 1; group <= game::kLaneGroups; ++group)
      g.bm().cars[static_cast<size_t>(game::trafficIndex(group, 1))].yCar = RecordLine::kCarY + 400.0f - 50.0f * group;
    int shownFrames = 0;
    bool pedestrianOnIt = false, carOnIt = false;
    for (int i = 0; i < 240; ++i) {
      g.frames(1);
      seen.push_back(world(g));
      if (!g.sprite("RecordLine").enabled) continue;
      ++shownFrames;
      const float y = g.scene().get("RecordLine").transform.y;
      for (int p = 1; p <= game::kPedestrians; ++p) {
        const GameObject& o = g.scene().get("Chel" + std::to_string(p));
        pedestrianOnIt |= o.sprite()->enabled && std::fabs(o.transform.y - y) < 20.0f;
      }
      for (int c = 0; c < game::kTrafficCars; ++c)
        carOnIt |= std::fabs(g.scene().get("Car_" + game::trafficSuffix(c)).transform.y - y) < 30.0f;
    }
    if (withRecord) {
      EXPECT_GT(shownFrames, 60) << "the line never came";
      EXPECT_TRUE(pedestrianOnIt) << "no pedestrian crossed the line";
      EXPECT_TRUE(carOnIt) << "no traffic car crossed the line";
      EXPECT_TRUE(g.script<RecordLine>("RecordLine").passed()) << "the car never passed it";
      EXPECT_EQ(g.sounds("RecordChime"), 1);
    }
  };
  std::vector<std::map<std::string, std::string>> without, with;
  drive(false, without);
  drive(true, with);
  ASSERT_EQ(with.size(), without.size());
  for (size_t i = 0; i < with.size(); ++i) {
    for (const auto& [name, value] : without[i]) {
      const auto other = with[i].find(name);
      ASSERT_NE(other, with[i].end()) << name;
      ASSERT_EQ(other->second, value) << name << " differs " << i << " frames after the line was set on its way";
    }
  }
}

// The pictures the scene sets side by side are the sizes their art is drawn
// at: a piece drawn anew with another advance or height would overlap its
// neighbours or stand off the line.
TEST(RecordLine, ThePiecesAreTheSizesOfTheirArt) {
  const AssetCatalog& assets = PartScene::gameAssets();
  std::vector<std::string> slots{"RecordLine", "RecordWordEnglish", "RecordWordRussian", "RecordUnitEnglish",
                                 "RecordUnitRussian"};
  for (int d = 0; d <= 9; ++d) slots.push_back("RecordDigit" + std::to_string(d));
  for (const std::string& slot : slots) {
    const SpriteSpec& spec = assets.spriteSpec(assets.sprite(slot));
    std::string svg, error;
    ASSERT_TRUE(buildSvg(spec.svg, test::assetDir() + "/art", svg, error)) << error;
    float w = 0, h = 0;
    ASSERT_TRUE(svgSize(svg, w, h)) << slot;
    EXPECT_NEAR(spec.size.x, w, 0.01f) << slot;
    EXPECT_NEAR(spec.size.y, h, 0.01f) << slot;
  }
}

}  // namespace
}  // namespace vk
