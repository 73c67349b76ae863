#pragma once

#include <cstddef>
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

// A value of a field's own type; the alternatives are in FieldRef's order.
using FieldValue = std::variant<int, float, bool, std::string>;

// A `set` that has been checked: the field, by its place in fieldTable(), and
// the value already parsed to the field's type.
struct FieldAssignment {
  std::size_t field = 0;
  FieldValue value;
};

// Parses text for the named field: a number for int and float fields (an int
// field takes whole numbers only; NaN, infinities and numbers out of the
// type's range are refused), true or false for flags, any text for texts.
// False with a reason when the name is unknown or the value does not fit.
bool prepareAssignment(std::string_view name, std::string_view text, FieldAssignment& out,
                       std::string& error);

// A number as a float: false for text that is not one number, for NaN and
// infinities, and for a number that becomes an infinity as a float (1e39).
bool parseFiniteFloat(std::string_view text, float& out);

void applyAssignment(SharedState& state, const FieldAssignment& assignment);

// prepareAssignment and applyAssignment in one; a refused value leaves the
// field alone.
bool setField(SharedState& state, std::string_view name, std::string_view value,
              std::string& error);

}  // namespace vk::game
