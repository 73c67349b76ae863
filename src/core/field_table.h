#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/shared_state.h"

namespace vk::game {

// One shared field by its "Owner.field" name ("BasicModule.faza_Game",
// "BasicModule.speedCar_2_3", "Chel4.ChelY", ...), pointing into a SharedState.
struct FieldRef {
  std::string name;
  std::variant<int*, float*, bool*, std::string*> value;
};

// The same field, read only.
struct FieldView {
  std::string name;
  std::variant<const int*, const float*, const bool*, const std::string*> value;
};

// Every shared field, in declaration order.
std::vector<FieldRef> fieldTable(SharedState& state);
std::vector<FieldView> fieldValues(const SharedState& state);

// Sets a field from text: a number for int and float fields (an int field
// takes whole numbers only), true or false for flags, any text for texts.
// False with a reason when the name is unknown or the value does not fit.
bool setField(SharedState& state, std::string_view name, std::string_view value,
              std::string& error);

}  // namespace vk::game
