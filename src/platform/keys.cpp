#include "platform/keys.h"

#include <cmath>
#include <utility>

namespace vk {
namespace {

template <std::size_t N>
bool lookUp(const std::pair<const char*, KeySource> (&table)[N], const std::string& name, KeySource& out) {
  for (const auto& [n, s] : table)
    if (name == n) {
      out = s;
      return true;
    }
  return false;
}

}  // namespace

bool keyByName(const std::string& name, KeySource& out) {
  static constexpr std::pair<const char*, KeySource> kKeys[] = {
      {"left", KeySource::ArrowLeft}, {"right", KeySource::ArrowRight}, {"a", KeySource::A},
      {"d", KeySource::D},            {"enter", KeySource::Return},     {"space", KeySource::Space},
      {"p", KeySource::P},            {"escape", KeySource::Escape},    {"backspace", KeySource::Backspace},
      {"back", KeySource::BackButton}};
  return lookUp(kKeys, name, out);
}

bool padButtonByName(const std::string& name, KeySource& out) {
  static constexpr std::pair<const char*, KeySource> kButtons[] = {{"a", KeySource::PadA},
                                                                   {"b", KeySource::PadB},
                                                                   {"start", KeySource::PadStart},
                                                                   {"dpleft", KeySource::PadLeft},
                                                                   {"dpright", KeySource::PadRight}};
  return lookUp(kButtons, name, out);
}

float stickBeyondDeadZone(float x) {
  if (!std::isfinite(x)) return 0.0f;
  const float m = std::fabs(x);
  if (m <= kStickDeadZone) return 0.0f;
  const float share = std::fmin(1.0f, (m - kStickDeadZone) / (1.0f - kStickDeadZone));
  return x < 0.0f ? -share : share;
}

}  // namespace vk
