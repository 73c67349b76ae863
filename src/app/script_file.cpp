/*
 * Turns script text into typed commands, each tied to a frame and a source line. A file is read
 * whole and split into lines; each line is checked for encoding, stripped of its comment and then
 * parsed by its command word. The first bad line ends the read with a message, and the commands
 * are finally put in frame order. The recording reader shares the single-line entry and the word
 * splitter, but keeps its own rules on order.
 */
#include "app/script_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "app/input_text.h"
#include "app/option_reader.h"
#include "app/options.h"
#include "core/echoed_text.h"
#include "core/field_table.h"
#include "platform/regular_file.h"

namespace vk::app {
namespace {

bool onOff(const std::string& s, bool& out) {
  if (s == "on") out = true;
  else if (s == "off") out = false;
  else return false;
  return true;
}

// Takes 1 to 100 ASCII letters, digits, '_' and '-'; dots, slashes and spaces are refused.
bool safeShotName(const std::string& s) {
  if (s.empty() || s.size() > 100) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// The text after the first `skip` words of the line, spaces inside kept.
std::string restAfterWords(const std::string& line, int skip) {
  // Each turn moves to the start of a word and then just past its end. With `skip` 3, '10 set A.b
  // two words' gives 'two words'.
  size_t pos = 0;
  for (int i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos) return {};
  size_t end = line.find_last_not_of(" \t\r");
  return line.substr(pos, end + 1 - pos);
}

bool parseLine(const std::string& raw, int lineNo, ScriptCommand& c, std::string& why) {
  using T = ScriptCommand::Type;
  // The line must hold at least one word, which parseScriptLine makes sure of. On false, `c` may
  // be partly filled.
  const std::vector<std::string> w = scriptWords(raw);
  c.line = lineNo;
  long frame = 0;
  auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), frame);
  const bool digits = p == w[0].data() + w[0].size();
  // On overflow from_chars still consumes the digits but leaves `frame` at 0, so this flag is what
  // picks the 'at most 99999999' message. A huge negative number gets the 'starts with a frame
  // number' message, as does '12x', where the parse stops before the word's end.
  const bool tooLarge = ec == std::errc::result_out_of_range && w[0][0] != '-';
  if ((ec != std::errc() && !tooLarge) || !digits || frame < 0) {
    why = "a line starts with a frame number (0 or more), not '" + game::echoed(w[0]) + "'";
    return false;
  }
  // A run is at most kMaxFrames long, as with --frames.
  if (tooLarge || frame >= kMaxFrames) {
    why = "a frame number is at most " + std::to_string(kMaxFrames - 1) + ", not " + game::echoed(w[0]);
    return false;
  }
  c.frame = frame;
  if (w.size() < 2) {
    why = "a command is missing after the frame number";
    return false;
  }
  const std::string& cmd = w[1];
  const size_t n = w.size();
  // `count` is the exact number of words, the frame number and the command included.
  auto expect = [&](size_t count, const char* usage) {
    if (n == count) return true;
    why = std::string("expected '") + usage + "'";
    return false;
  };
  if (cmd == "pointer") {
    if (n >= 3 && (w[2] == "down" || w[2] == "move")) {
      if (!expect(5, "FRAME pointer down|move X Y")) return false;
      if (!game::parseFiniteFloat(w[3], c.x) || !game::parseFiniteFloat(w[4], c.y)) {
        why = "pointer position must be two numbers";
        return false;
      }
      c.type = w[2] == "down" ? T::PointerDown : T::PointerMove;
      return true;
    }
    if (n >= 3 && w[2] == "up") {
      c.type = T::PointerUp;
      if (n == 3) return true;
      if (!expect(5, "FRAME pointer up [X Y]")) return false;
      if (!game::parseFiniteFloat(w[3], c.x) || !game::parseFiniteFloat(w[4], c.y)) {
        why = "pointer position must be two numbers";
        return false;
      }
      // Set only when 'up' carries a position, which tells it from a bare 'up'.
      c.at = true;
      return true;
    }
    why = "expected 'pointer down X Y', 'pointer move X Y' or 'pointer up [X Y]'";
    return false;
  }
  if (cmd == "key") {
    if (n == 4 && keyByName(w[2], c.key) && (w[3] == "down" || w[3] == "up")) {
      c.type = w[3] == "down" ? T::KeyDown : T::KeyUp;
      return true;
    }
    why = "expected 'key NAME down|up', NAME one of left, right, a, d, enter, space, p, escape, backspace, back";
    return false;
  }
  if (cmd == "pad") {
    // Pad buttons become the same KeyDown and KeyUp commands as keyboard keys, told apart only by
    // `key`.
    if (n == 5 && w[2] == "button" && padButtonByName(w[3], c.key) && (w[4] == "down" || w[4] == "up")) {
      c.type = w[4] == "down" ? T::KeyDown : T::KeyUp;
      return true;
    }
    if (n == 5 && w[2] == "axis" && w[3] == "leftx") {
      c.type = T::PadAxis;
      if (game::parseFiniteFloat(w[4], c.x) && c.x >= -1.0f && c.x <= 1.0f) return true;
      why = "the stick's axis is a number from -1 to 1, not '" + w[4] + "'";
      return false;
    }
    why = "expected 'pad button a|b|start|dpleft|dpright down|up' or 'pad axis leftx VALUE'";
    return false;
  }
  if (cmd == "focus") {
    if (n == 3 && (w[2] == "lost" || w[2] == "back")) {
      c.type = w[2] == "lost" ? T::FocusLost : T::FocusBack;
      return true;
    }
    why = "expected 'focus lost' or 'focus back'";
    return false;
  }
  if (cmd == "network") {
    c.type = T::Network;
    if (n == 3 && onOff(w[2], c.on)) return true;
    why = "expected 'network on' or 'network off'";
    return false;
  }
  if (cmd == "ads") {
    if (n == 4 && (w[2] == "banner" || w[2] == "interstitial") && onOff(w[3], c.on)) {
      c.type = w[2] == "banner" ? T::AdsBanner : T::AdsInterstitial;
      return true;
    }
    why = "expected 'ads banner on|off' or 'ads interstitial on|off'";
    return false;
  }
  if (cmd == "set") {
    if (n < 4) {
      why = "expected 'FRAME set Owner.field VALUE'";
      return false;
    }
    c.type = T::Set;
    c.name = w[2];
    // Taken from the raw line instead of the words, so spaces inside the value survive. A value
    // cannot hold '#', since the comment was cut off earlier.
    c.value = restAfterWords(raw, 3);
    // Prepared while parsing, so an assignment that is refused here fails the script before any
    // frame runs.
    return game::prepareAssignment(c.name, c.value, c.assignment, why);
  }
  if (cmd == "dt") {
    c.type = T::Delta;
    if (!expect(3, "FRAME dt SECONDS")) return false;
    if (game::parseFiniteFloat(w[2], c.x) && c.x >= 0.0f && c.x <= 1.0f) return true;
    why = "a frame's delta is a number of seconds from 0 to 1, not '" + game::echoed(w[2]) + "'";
    return false;
  }
  if (cmd == "screen") {
    c.type = T::Screen;
    if (!expect(3, "FRAME screen WxH")) return false;
    // A scratch Options lets the --screen reader check the size, so this command takes the same
    // form and limits as the option.
    Options size;
    if (const std::string bad = readOptionValue("--screen", w[2], size); !bad.empty()) {
      why = "screen: " + bad;
      return false;
    }
    c.width = size.width;
    c.height = size.height;
    return true;
  }
  if (cmd == "cut") {
    c.type = T::Cut;
    return expect(2, "FRAME cut");
  }
  if (cmd == "dump") {
    c.type = T::Dump;
    return expect(2, "FRAME dump");
  }
  if (cmd == "shot") {
    c.type = T::Shot;
    if (!expect(3, "FRAME shot NAME")) return false;
    c.name = w[2];
    if (!safeShotName(c.name)) {
      why = "a shot name has only letters, digits, '_' and '-'";
      return false;
    }
    return true;
  }
  if (cmd == "quit") {
    c.type = T::Quit;
    return expect(2, "FRAME quit");
  }
  why = "unknown command '" + game::echoed(cmd) + "'";
  return false;
}

}  // namespace

// Splits at any whitespace, so the '\r' of a Windows line end never sticks to the last word. A
// blank line gives no words.
std::vector<std::string> scriptWords(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream ss(line);
  std::string w;
  while (ss >> w) out.push_back(w);
  return out;
}

LineRead parseScriptLine(const std::string& text, int lineNo, ScriptCommand& c, std::string& why) {
  // A script is UTF-8 text, its comments too; what is not never reaches the game.
  if (why = notUtf8(text); !why.empty()) return LineRead::Bad;
  std::string line = text;
  const size_t hash = line.find('#');
  if (hash != std::string::npos) line.erase(hash);
  // Tested after the comment is gone, so a line with only a comment counts as empty and parseLine
  // always has a first word.
  if (scriptWords(line).empty()) return LineRead::Empty;
  return parseLine(line, lineNo, c, why) ? LineRead::Command : LineRead::Bad;
}

bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  // A byte-order mark some editors put first is not part of the first line.
  const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // Unlike in a recording, a last line without its line end is read as a normal one.
  std::istringstream in(text.substr(start));
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    ScriptCommand c;
    std::string why;
    const LineRead read = parseScriptLine(line, lineNo, c, why);
    if (read == LineRead::Empty) continue;
    if (read == LineRead::Bad) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
    commands.push_back(std::move(c));
  }
  // Script lines may stand in any frame order. The sort must be stable, because commands of one
  // frame keep the order they were written in, such as a pointer down before its up.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
  return true;
}

bool readScriptFile(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error) {
  std::string text;
  if (!readRegularFile(path, kMaxScriptBytes, text, error)) {
    error = "the script: " + error;
    return false;
  }
  // On failure `commands` may still hold the lines before the bad one, unsorted, so it is usable
  // only after true.
  if (!parseScript(text, commands, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace vk::app
