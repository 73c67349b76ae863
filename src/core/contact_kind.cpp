/*
 * Turns object names into small integer tags once, so that overlap handlers can later read a kind
 * and an index without touching strings. tagContacts must therefore run after the scene's objects
 * exist and before contactOf is asked about them.
 */
#include "core/contact_kind.h"

#include "core/shared_state.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace vk::game {
namespace {

bool digitIn(char c, char lo, char hi) { return c >= lo && c <= hi; }

// The tag keeps the kind above the index.
constexpr int kIndexBits = 8;

}  // namespace

Contact classifyName(std::string_view name) {
  if (name == "My_Car") return {ContactKind::PlayerCar, 0};
  if (name == "Pesok") return {ContactKind::Sand, 0};
  if (name == "DomL") return {ContactKind::HouseLeft, 0};
  if (name == "DomP") return {ContactKind::HouseRight, 0};
  if (name == "Nasip") return {ContactKind::EmbankmentLeft, 0};
  if (name == "TNasip") return {ContactKind::EmbankmentRight, 0};
  // The length is tested first, so name[4] is only read when it exists.
  if (name.size() == 5 && name.substr(0, 4) == "Chel" && digitIn(name[4], '1', '5'))
    return {ContactKind::Pedestrian, name[4] - '1'};
  if (name.size() == 7 && name.substr(0, 4) == "Car_" && name[5] == '_' && digitIn(name[4], '1', '4') &&
      digitIn(name[6], '1', '3'))
    return {ContactKind::TrafficCar, trafficIndex(name[4] - '0', name[6] - '0')};
  return {};
}

void tagContacts(Scene& scene) {
  for (const auto& o : scene.objects()) {
    const Contact c = classifyName(o->name());
    // "Chel3" is kind 3 with index 2, so its tag is 3 * 256 + 2 = 770.
    o->tag = static_cast<int>(c.kind) << kIndexBits | c.index;
  }
}

Contact contactOf(const GameObject& object) {
  const int kind = object.tag >> kIndexBits;
  // A tag of 0 means no kind; the upper bound relies on EmbankmentRight staying the last
  // enumerator.
  if (kind <= 0 || kind > static_cast<int>(ContactKind::EmbankmentRight)) return {};
  return {static_cast<ContactKind>(kind), object.tag & ((1 << kIndexBits) - 1)};
}

}  // namespace vk::game
