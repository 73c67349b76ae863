// A headless script, from any bytes: either every command that comes out is
// one the run can carry out as it stands, in frame order, or the message
// names the first line that does not parse, and every line before it does.
// Each `set` is applied to a fresh shared state and lands in its field.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/options.h"
#include "app/script_file.h"
#include "core/field_table.h"
#include "fuzz_check.h"

namespace {

using vk::app::ScriptCommand;
using Type = ScriptCommand::Type;

bool shotName(const std::string& s) {
  if (s.empty() || s.size() > 100) return false;
  for (const char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// The text of lines 1 ... n - 1 (with their line ends).
std::string linesBefore(const std::string& text, long n) {
  size_t end = 0;
  for (long line = 1; line < n; ++line) {
    end = text.find('\n', end);
    if (end == std::string::npos) return text;
    ++end;
  }
  return text.substr(0, end);
}

void checkCommands(const std::string& text, const std::vector<ScriptCommand>& commands) {
  size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  VK_FUZZ_CHECK(commands.size() <= lines, "%zu commands from %zu lines", commands.size(), lines);

  vk::game::SharedState state{};
  const size_t fields = vk::game::fieldTable(state).size();
  for (size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& c = commands[i];
    VK_FUZZ_CHECK(c.frame >= 0 && c.frame < vk::app::kMaxFrames, "command %zu at frame %ld", i, c.frame);
    VK_FUZZ_CHECK(c.line >= 1 && static_cast<size_t>(c.line) <= lines, "command %zu from line %d", i, c.line);
    if (i > 0) {
      const ScriptCommand& p = commands[i - 1];
      VK_FUZZ_CHECK(p.frame < c.frame || (p.frame == c.frame && p.line < c.line),
                    "command %zu (frame %ld, line %d) after frame %ld, line %d", i, c.frame, c.line, p.frame, p.line);
    }
    switch (c.type) {
      case Type::PointerDown:
      case Type::PointerMove:
        VK_FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y), "command %zu points at %g %g", i, c.x, c.y);
        break;
      case Type::PadAxis:
        VK_FUZZ_CHECK(c.x >= -1.0f && c.x <= 1.0f, "command %zu pushes the stick to %g", i, c.x);
        break;
      case Type::Shot:
        VK_FUZZ_CHECK(shotName(c.name), "command %zu shoots a file named '%s'", i, c.name.c_str());
        break;
      case Type::Set: {
        VK_FUZZ_CHECK(c.assignment.field < fields, "command %zu sets field %zu of %zu", i, c.assignment.field, fields);
        vk::game::applyAssignment(state, c.assignment);
        const std::vector<vk::game::FieldRef> table = vk::game::fieldTable(state);
        const vk::game::FieldRef& f = table[c.assignment.field];
        VK_FUZZ_CHECK(f.name == c.name, "command %zu names %s and sets %s", i, c.name.c_str(), f.name.c_str());
        VK_FUZZ_CHECK(f.value.index() == c.assignment.value.index(), "command %zu sets a value of another type", i);
        std::visit(
            [&](auto* field) {
              using T = std::remove_pointer_t<decltype(field)>;
              const T& want = std::get<T>(c.assignment.value);
              VK_FUZZ_CHECK(*field == want, "command %zu did not land in %s", i, f.name.c_str());
              if constexpr (std::is_same_v<T, float>)
                VK_FUZZ_CHECK(std::isfinite(*field), "command %zu set %s to %g", i, f.name.c_str(), *field);
            },
            f.value);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  std::string error;
  if (vk::app::parseScript(text, commands, error)) {
    checkCommands(text, commands);
    return 0;
  }
  // "line N: why", N the first line that does not parse.
  VK_FUZZ_CHECK(error.rfind("line ", 0) == 0, "the message names no line: %s", error.c_str());
  const size_t colon = error.find(": ");
  VK_FUZZ_CHECK(colon != std::string::npos && colon > 5, "the message names no line: %s", error.c_str());
  const std::string number = error.substr(5, colon - 5);
  VK_FUZZ_CHECK(number.find_first_not_of("0123456789") == std::string::npos, "line '%s'", number.c_str());
  const long line = std::stol(number);
  VK_FUZZ_CHECK(line >= 1, "line %ld", line);
  const std::string before = linesBefore(text, line);
  VK_FUZZ_CHECK(before.size() < text.size(), "line %ld is beyond the text", line);
  std::vector<ScriptCommand> good;
  std::string again;
  VK_FUZZ_CHECK(vk::app::parseScript(before, good, again), "a line before line %ld does not parse: %s", line,
                again.c_str());
  checkCommands(before, good);
  return 0;
}
