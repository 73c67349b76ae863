#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/field_table.h"
#include "platform/keys.h"

namespace vk::app {

// One line of a headless script: "FRAME COMMAND ARGS".
struct ScriptCommand {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,  // the keyboard's keys and the gamepad's buttons
    KeyUp,
    PadAxis,
    FocusLost,  // the game goes to the background: no frames run until FocusBack
    FocusBack,
    Network,
    AdsBanner,
    AdsInterstitial,
    Set,
    Delta,   // the frame's delta in seconds, from this frame on
    Screen,  // the screen is resized to x by y pixels before the frame
    Dump,
    Shot,
    Quit,
    Cut,  // a recording stops here: the session went on past its bound
  };
  long frame = 0;
  Type type = Type::Dump;
  float x = 0.0f, y = 0.0f;          // pointer; x: the stick's axis; x: the delta
  bool at = false;                   // pointer up: at x, y rather than where the pointer is
  int width = 0, height = 0;         // screen
  KeySource key = KeySource::Escape; // key, pad button
  bool on = false;                   // network, ads
  std::string name;                  // set: field; shot: file name without .png
  std::string value;                 // set: the value as written
  game::FieldAssignment assignment;  // set: checked and parsed, applied as it is
  int line = 0;

  // Whether the command is input of its frame (applied before it runs)
  // rather than a probe acting after it.
  bool isInput() const {
    return type != Type::Dump && type != Type::Shot && type != Type::Quit && type != Type::Cut;
  }
};

// One line of a script, its comment taken off: Empty when nothing is left,
// Bad with `why` when it does not parse.
enum class LineRead { Command, Empty, Bad };
LineRead parseScriptLine(const std::string& line, int lineNo, ScriptCommand& command, std::string& why);

// The words of a script's line, split at white space.
std::vector<std::string> scriptWords(const std::string& line);

// Parses a script; `#` starts a comment. Commands are kept in frame order,
// lines of the same frame in file order. False, with a message that names the
// line, at the first line that does not parse.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);

// The largest script read: the longest a test writes is a few megabytes.
constexpr std::uint64_t kMaxScriptBytes = std::uint64_t{64} << 20;

// Reads and parses a script, which must be a regular file (not a FIFO, not
// /dev/zero) of at most kMaxScriptBytes.
bool readScriptFile(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error);

}  // namespace vk::app
