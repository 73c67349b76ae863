#include "core/contact_kind.h"

#include <gtest/gtest.h>

#include "platform/scene.h"

namespace vk::game {
namespace {

TEST(ContactKinds, EveryNameOfTheTableAndNoOther) {
  struct Case {
    const char* name;
    ContactKind kind;
    int index;
  };
  const Case cases[] = {
      {"My_Car", ContactKind::PlayerCar, 0},
      {"Car_1_1", ContactKind::TrafficCar, 0},
      {"Car_1_3", ContactKind::TrafficCar, 2},
      {"Car_2_1", ContactKind::TrafficCar, 3},
      {"Car_4_3", ContactKind::TrafficCar, 11},
      {"Chel1", ContactKind::Pedestrian, 0},
      {"Chel5", ContactKind::Pedestrian, 4},
      {"Pesok", ContactKind::Sand, 0},
      {"DomL", ContactKind::HouseLeft, 0},
      {"DomP", ContactKind::HouseRight, 0},
      {"Nasip", ContactKind::EmbankmentLeft, 0},
      {"TNasip", ContactKind::EmbankmentRight, 0},
      // Near misses are no kind at all.
      {"Car_1_4", ContactKind::None, 0},
      {"Car_5_1", ContactKind::None, 0},
      {"Car_0_1", ContactKind::None, 0},
      {"Car_1_1_Ten", ContactKind::None, 0},
      {"Car_11", ContactKind::None, 0},
      {"Chel0", ContactKind::None, 0},
      {"Chel6", ContactKind::None, 0},
      {"ChelT1", ContactKind::None, 0},
      {"chel1", ContactKind::None, 0},
      {"my_car", ContactKind::None, 0},
      {"MyCarTen", ContactKind::None, 0},
      {"DomL ", ContactKind::None, 0},
      {"Pesok1", ContactKind::None, 0},
      {"", ContactKind::None, 0},
  };
  for (const Case& c : cases) {
    const Contact got = classifyName(c.name);
    EXPECT_EQ(got.kind, c.kind) << '"' << c.name << '"';
    EXPECT_EQ(got.index, c.index) << '"' << c.name << '"';
  }
}

TEST(ContactKinds, TheSceneTagsEachObjectOnceItIsComplete) {
  Scene scene;
  scene.whenComplete(tagContacts);
  GameObject& car = scene.add("Car_3_2");
  GameObject& walker = scene.add("Chel4");
  GameObject& other = scene.add("Car_1_4");
  EXPECT_EQ(contactOf(car).kind, ContactKind::None) << "not before the scene is complete";
  scene.complete();
  EXPECT_EQ(contactOf(car), (Contact{ContactKind::TrafficCar, 7}));  // group 3, member 2
  EXPECT_EQ(contactOf(walker), (Contact{ContactKind::Pedestrian, 3}));
  EXPECT_EQ(contactOf(other), Contact{});
}

}  // namespace
}  // namespace vk::game
