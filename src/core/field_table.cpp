#include "core/field_table.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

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

  template <class Owner>
  void operator()(const char* owner, PerPedestrian<Owner>& all) {
    for (int i = 0; i < kPedestrians; ++i)
      visitFields(all[static_cast<size_t>(i)], OwnerFields{table, owner + std::to_string(i + 1) + ".", ""});
  }
};

bool parseInt(std::string_view v, int& out) {
  const char* first = v.data();
  const char* last = v.data() + v.size();
  if (first != last && *first == '+') ++first;
  int parsed = 0;
  auto [p, ec] = std::from_chars(first, last, parsed);
  if (ec != std::errc() || p != last || first == last) return false;
  out = parsed;
  return true;
}

bool parseFloat(std::string_view v, float& out) {
  if (v.empty()) return false;
  std::string text(v);
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(d)) return false;
  const float f = static_cast<float>(d);
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

}  // namespace

std::vector<FieldRef> fieldTable(SharedState& s) {
  std::vector<FieldRef> table;
  visitFields(s, Owners{table});
  return table;
}

bool setField(SharedState& state, std::string_view name, std::string_view value,
              std::string& error) {
  for (FieldRef& f : fieldTable(state)) {
    if (f.name != name) continue;
    if (auto* i = std::get_if<int*>(&f.value)) {
      if (!parseInt(value, **i)) {
        error = std::string(name) + " takes a whole number, not '" + std::string(value) + "'";
        return false;
      }
    } else if (auto* fl = std::get_if<float*>(&f.value)) {
      if (!parseFloat(value, **fl)) {
        error = std::string(name) + " takes a number, not '" + std::string(value) + "'";
        return false;
      }
    } else if (auto* b = std::get_if<bool*>(&f.value)) {
      if (value == "true") **b = true;
      else if (value == "false") **b = false;
      else {
        error = std::string(name) + " takes true or false, not '" + std::string(value) + "'";
        return false;
      }
    } else {
      *std::get<std::string*>(f.value) = std::string(value);
    }
    return true;
  }
  error = "no shared field named " + std::string(name);
  return false;
}

}  // namespace vk::game
