/*
 * Flattens the shared state into a list of named, typed pointers by walking its field lists, and
 * assigns text to fields through that list. An assignment is made in two steps: the name and text
 * are checked against a scratch state, giving a position and a parsed value, which can then be
 * applied to a real state. This works because the walk gives the same order for each SharedState.
 * The pointers lead into the state the table was built from, so a table must not outlive it.
 */
#include "core/field_table.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "core/echoed_text.h"

namespace vk::game {
namespace {

// Adds an owner's fields as "<owner><field><suffix>"; a traffic car's fields
// are BasicModule's with the car's "_G_N" suffix.
struct OwnerFields {
  std::vector<FieldRef>& table;
  std::string owner;
  std::string suffix;

  template <class T>
  void operator()(const char* field, T& value) {
    table.push_back({owner + field + suffix, &value});
  }

  // Overload resolution prefers this to the template for the array of cars, which is thus expanded
  // into single fields; FieldRef has no alternative for a pointer to the whole array.
  void operator()(const char*, TrafficCars& cars) {
    for (int i = 0; i < kTrafficCars; ++i)
      visitFields(cars[static_cast<size_t>(i)], OwnerFields{table, owner, "_" + trafficSuffix(i)});
  }
};

// Adds every owner; pedestrians are owners "Chel1" ... "Chel5".
struct Owners {
  std::vector<FieldRef>& table;

  template <class Owner>
  void operator()(const char* owner, Owner& state) {
    visitFields(state, OwnerFields{table, std::string(owner) + ".", ""});
  }

  // More specialised than the overload above, so it takes the per-pedestrian arrays. Names count
  // from 1: element 0 of "Chel" gets the prefix "Chel1.".
  template <class Owner>
  void operator()(const char* owner, PerPedestrian<Owner>& all) {
    for (int i = 0; i < kPedestrians; ++i)
      visitFields(all[static_cast<size_t>(i)], OwnerFields{table, owner + std::to_string(i + 1) + ".", ""});
  }
};

bool parseInt(std::string_view v, int& out) {
  const char* first = v.data();
  const char* last = v.data() + v.size();
  // from_chars accepts a minus but no plus, so a leading plus is skipped here.
  if (first != last && *first == '+') ++first;
  int parsed = 0;
  auto [p, ec] = std::from_chars(first, last, parsed);
  // Stopping before the end refuses text such as "12x"; out is written only after this check.
  if (ec != std::errc() || p != last || first == last) return false;
  out = parsed;
  return true;
}

}  // namespace

bool parseFiniteFloat(std::string_view v, float& out) {
  if (v.empty()) return false;
  // strtod needs a terminating null, which a string_view does not promise.
  std::string text(v);
  char* end = nullptr;
  // strtod leaves errno alone on success, so an earlier ERANGE would otherwise refuse a good
  // number.
  errno = 0;
  const double d = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(d)) return false;
  const float f = static_cast<float>(d);
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

namespace {

// Parses text as a value of the type `field` points to.
bool parseFor(const FieldRef& field, std::string_view text, FieldValue& out, std::string& error) {
  const std::string refused = field.name + " takes ";
  const std::string given = ", not '" + echoed(text) + "'";
  // Each branch stores the alternative that matches the field's pointer type; applyAssignment's
  // std::get depends on that match.
  if (std::holds_alternative<int*>(field.value)) {
    int i = 0;
    if (!parseInt(text, i)) {
      error = refused + "a whole number" + given;
      return false;
    }
    out = i;
  } else if (std::holds_alternative<float*>(field.value)) {
    float f = 0.0f;
    if (!parseFiniteFloat(text, f)) {
      error = refused + "a number" + given;
      return false;
    }
    out = f;
  } else if (std::holds_alternative<bool*>(field.value)) {
    if (text != "true" && text != "false") {
      error = refused + "true or false" + given;
      return false;
    }
    out = text == "true";
  } else {
    out = std::string(text);
  }
  return true;
}

}  // namespace

std::vector<FieldRef> fieldTable(SharedState& s) {
  std::vector<FieldRef> table;
  visitFields(s, Owners{table});
  return table;
}

std::vector<FieldView> fieldValues(const SharedState& s) {
  // The table only takes the fields' addresses; nothing is written through them.
  std::vector<FieldRef> fields = fieldTable(const_cast<SharedState&>(s));
  std::vector<FieldView> views;
  views.reserve(fields.size());
  // The table is local, so its names can be moved out; the visit turns each pointer into its const
  // counterpart.
  for (FieldRef& f : fields)
    views.push_back({std::move(f.name), std::visit([](auto* p) -> decltype(FieldView::value) { return p; }, f.value)});
  return views;
}

bool prepareAssignment(std::string_view name, std::string_view text, FieldAssignment& out,
                       std::string& error) {
  // Only names and types are read from this state. The result keeps a position rather than a
  // pointer, since pointers into it would dangle after the return.
  SharedState scratch{};
  const std::vector<FieldRef> table = fieldTable(scratch);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name != name) continue;
    FieldValue value;
    if (!parseFor(table[i], text, value, error)) return false;
    out = FieldAssignment{i, std::move(value)};
    return true;
  }
  error = "no shared field named " + echoed(name);
  return false;
}

void applyAssignment(SharedState& state, const FieldAssignment& a) {
  // at() throws for a position beyond the table, and std::get below throws when the value's type
  // is not the field's.
  const FieldRef field = fieldTable(state).at(a.field);
  std::visit([&a](auto* p) { *p = std::get<std::remove_pointer_t<decltype(p)>>(a.value); }, field.value);
}

bool setField(SharedState& state, std::string_view name, std::string_view value,
              std::string& error) {
  FieldAssignment a;
  if (!prepareAssignment(name, value, a, error)) return false;
  applyAssignment(state, a);
  return true;
}

}  // namespace vk::game
