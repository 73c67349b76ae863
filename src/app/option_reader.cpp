#include "app/option_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/input_text.h"
#include "core/echoed_text.h"

namespace vk::app {

using game::echoed;

bool parseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 64 && out <= 16384;
  };
  int w = 0, h = 0;
  if (!whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

namespace {

// Numbers are decimal, as a script's are: strtod would also read 0x forms
// (and CLI11 a leading 0 as octal).
bool decimalText(const std::string& v) {
  return !v.empty() && v.find_first_not_of("0123456789.eE+-") == std::string::npos;
}

std::string shortest(double d) {
  std::ostringstream s;
  s << d;
  return s.str();
}

// A number of seconds from `low` to `high`; NaN and infinities are refused.
std::string seconds(const std::string& v, double low, double high, std::optional<double>& out) {
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  if (decimalText(v) && end == v.c_str() + v.size() && std::isfinite(d) && d >= low && d <= high) {
    out = d;
    return {};
  }
  return "expected a number of seconds from " + shortest(low) + " to " + shortest(high) + ", not '" + echoed(v) + "'";
}

// A whole decimal number from `low` to `high`, digits only.
template <class Number>
bool wholeDecimal(const std::string& v, Number low, Number high, Number& out) {
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return false;
  Number n{};
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || n < low || n > high) return false;
  out = n;
  return true;
}

template <class Number>
std::string wholeNumber(const std::string& v, Number low, Number high, const char* what, Number& out) {
  if (wholeDecimal(v, low, high, out)) return {};
  return std::string("expected a whole number") + what + " from " + std::to_string(low) + " to " +
         std::to_string(high) + ", not '" + echoed(v) + "'";
}

}  // namespace

const std::vector<std::string>& valueOptionNames() {
  static const std::vector<std::string> names = {"--size", "--screen", "--dt", "--frames",
                                                 "--seed", "--lang",   "--network"};
  return names;
}

std::string readOptionValue(const std::string& name, const std::string& v, Options& o) {
  if (name == "--size" || name == "--screen") {
    if (!parseSize(v, o.width, o.height))
      return "expected WIDTHxHEIGHT such as 480x800, each from 64 to 16384, not '" + echoed(v) + "'";
    o.sizeGiven = true;
    return {};
  }
  if (name == "--dt") return seconds(v, 1e-4, 1.0, o.dt);
  if (name == "--frames") {
    std::string why = wholeNumber<long>(v, 1, kMaxFrames, " of frames", o.frames);
    o.framesGiven = why.empty() || o.framesGiven;
    return why;
  }
  if (name == "--seed") {
    std::uint64_t seed = 0;
    std::string why = wholeNumber<std::uint64_t>(v, 0, std::numeric_limits<std::uint64_t>::max(), "", seed);
    if (why.empty()) o.seed = seed;
    return why;
  }
  if (name == "--lang") {
    if (v.empty()) return "must not be empty";
    std::string why = notUtf8(v);
    if (why.empty()) o.language = v;
    return why;
  }
  if (name == "--network") {
    if (v != "on" && v != "off") return echoed(v) + " not in {on,off}";
    o.network = v == "on";
    return {};
  }
  return "not an option that takes a value";
}

}  // namespace vk::app
