// One option's value, read as the desktop's command line and the page's
// scripted mode read it, from any bytes: the input's first line names the
// option, the rest is its value. A value is either taken, within the
// option's range and written back the same, or refused with one short line
// that changes nothing; reading is the same every time.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_text.h"
#include "app/option_reader.h"
#include "app/options.h"
#include "fuzz_check.h"

namespace {

using vk::app::Options;

// Whether `a` and `b` hold the same values of the options read.
bool sameValues(const Options& a, const Options& b) {
  return a.width == b.width && a.height == b.height && a.sizeGiven == b.sizeGiven && a.dt == b.dt &&
         a.frames == b.frames && a.framesGiven == b.framesGiven && a.seed == b.seed && a.language == b.language &&
         a.network == b.network;
}

// The digits of a whole number as written, without the zeros before them.
std::string withoutLeadingZeros(const std::string& v) {
  const size_t first = v.find_first_not_of('0');
  return first == std::string::npos ? "0" : v.substr(first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find('\n');
  const std::string name = input.substr(0, end);
  const std::string value = end == std::string::npos ? std::string() : input.substr(end + 1);

  Options o;
  const std::string why = vk::app::readOptionValue(name, value, o);
  Options again;
  VK_FUZZ_CHECK(vk::app::readOptionValue(name, value, again) == why && sameValues(o, again),
                "a second reading differs");

  if (!why.empty()) {
    // One line, quoting at most 60 bytes of the value (escaped when printed,
    // up to four bytes for one), and the options as they were.
    const std::string printed = vk::app::printable(why);
    VK_FUZZ_CHECK(printed.find('\n') == std::string::npos, "the message spans lines: %s", printed.c_str());
    VK_FUZZ_CHECK(printed.size() < 400, "a message of %zu bytes", printed.size());
    VK_FUZZ_CHECK(sameValues(o, Options()), "a refused value changed the options");
    return 0;
  }
  bool known = false;
  for (const std::string& n : vk::app::valueOptionNames()) known = known || n == name;
  VK_FUZZ_CHECK(known, "the unknown option %s was taken", name.c_str());

  if (name == "--size" || name == "--screen") {
    VK_FUZZ_CHECK(o.sizeGiven && o.width >= 64 && o.width <= 16384 && o.height >= 64 && o.height <= 16384,
                  "a size of %dx%d", o.width, o.height);
    const size_t x = value.find('x');
    VK_FUZZ_CHECK(x != std::string::npos && std::to_string(o.width) == withoutLeadingZeros(value.substr(0, x)) &&
                      std::to_string(o.height) == withoutLeadingZeros(value.substr(x + 1)),
                  "the size is not the text");
  } else if (name == "--dt") {
    VK_FUZZ_CHECK(o.dt && std::isfinite(*o.dt) && *o.dt >= 1e-4 && *o.dt <= 1.0, "a frame of %g s", o.dt ? *o.dt : -1.0);
    VK_FUZZ_CHECK(value.find_first_not_of("0123456789.eE+-") == std::string::npos, "a dt that is not decimal");
  } else if (name == "--frames") {
    VK_FUZZ_CHECK(o.framesGiven && o.frames >= 1 && o.frames <= vk::app::kMaxFrames, "%ld frames", o.frames);
    VK_FUZZ_CHECK(std::to_string(o.frames) == withoutLeadingZeros(value), "the frames are not the text");
  } else if (name == "--seed") {
    VK_FUZZ_CHECK(o.seed && std::to_string(*o.seed) == withoutLeadingZeros(value), "the seed is not the text");
  } else if (name == "--lang") {
    std::size_t badAt = 0;
    VK_FUZZ_CHECK(o.language == value && !value.empty() && vk::app::isUtf8(value, badAt), "the language is not the text");
  } else if (name == "--network") {
    VK_FUZZ_CHECK(o.network && *o.network == (value == "on") && (value == "on" || value == "off"), "a network of %s",
                  value.c_str());
  }
  return 0;
}
