#pragma once

#include <string_view>

namespace vk {
class GameObject;
class Scene;
}  // namespace vk

namespace vk::game {

// What an overlap handler touches, worked out once from the other object's
// name when the scene is complete and kept in the object's tag, so handlers
// switch on a kind instead of comparing names. Names are matched exactly:
//   "My_Car"                    PlayerCar
//   "Car_1_1" ... "Car_4_3"     TrafficCar, index 0 ... 11 (trafficIndex)
//   "Chel1" ... "Chel5"         Pedestrian, index 0 ... 4
//   "Pesok"                     Sand
//   "DomL", "DomP"              HouseLeft, HouseRight
//   "Nasip", "TNasip"           EmbankmentLeft, EmbankmentRight
// Any other name ("Car_1_4", "chel1", a shadow) is no kind at all.
enum class ContactKind {
  None,
  PlayerCar,
  TrafficCar,
  Pedestrian,
  Sand,
  HouseLeft,
  HouseRight,
  EmbankmentLeft,
  EmbankmentRight,
};

struct Contact {
  ContactKind kind = ContactKind::None;
  int index = 0;  // of a traffic car or a pedestrian; 0 otherwise

  bool operator==(const Contact& o) const { return kind == o.kind && index == o.index; }
};

Contact classifyName(std::string_view name);

// Gives every object of the scene its contact tag.
void tagContacts(Scene& scene);

// The contact an object was tagged with.
Contact contactOf(const GameObject& object);

}  // namespace vk::game
