/*
 * Writes a session's starting facts as header text and reads a recording back into commands for
 * the scripted mode. The text is split into lines, then one index runs through the version line,
 * the header lines and the frame lines. A fault in the version line or header rejects the
 * recording, while one among the frames only shortens what plays. Frame lines go through the
 * script's own line parser. The header is then laid under the command-line options before a run is
 * set up from them.
 */
#include "app/recording.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/input_text.h"
#include "app/option_reader.h"
#include "app/options.h"
#include "core/echoed_text.h"
#include "core/field_table.h"
#include "platform/regular_file.h"
#include "platform/settings_store.h"

namespace vk::app {
namespace {

constexpr const char* kVersionStart = "vurmakline recording ";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

std::string trimmed(const std::string& s) {
  const size_t from = s.find_first_not_of(" \t\r");
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(" \t\r") + 1 - from);
}

bool startsWithDigit(const std::string& line) {
  const std::string t = trimmed(line);
  return !t.empty() && t[0] >= '0' && t[0] <= '9';
}

// One header line after the version line; false with `why`.
bool readHeaderLine(const std::string& line, RecordingHeader& h, int& seen, std::string& why) {
  // The caller has skipped blank lines, so w[0] exists. A repeated seed, screen, lang or network
  // line replaces the earlier value, while repeated settings are all kept in order.
  const std::vector<std::string> w = scriptWords(line);
  const std::string& name = w[0];
  // Takes all the text after the name with its inner spaces, so a value of several words reaches
  // the option reader whole.
  const std::string rest = w.size() > 1 ? trimmed(line.substr(line.find(name) + name.size())) : std::string();
  Options o;
  // Values go through the reader of the matching command-line option into the scratch Options, so
  // both accept the same forms. The bit in `seen` marks the line as present: 1 seed, 2 screen, 4
  // lang, 8 network.
  auto option = [&](const char* flag, int bit) {
    why = readOptionValue(flag, rest, o);
    if (!why.empty()) why = name + ": " + why;
    seen |= bit;
    return why.empty();
  };
  if (name == "seed") {
    if (!option("--seed", 1)) return false;
    h.seed = *o.seed;
    return true;
  }
  if (name == "screen") {
    if (!option("--screen", 2)) return false;
    h.screenW = o.width;
    h.screenH = o.height;
    return true;
  }
  if (name == "lang") {
    if (!option("--lang", 4)) return false;
    h.language = *o.language;
    return true;
  }
  if (name == "network") {
    if (!option("--network", 8)) return false;
    h.network = *o.network;
    return true;
  }
  if (name == "demo-ads" && w.size() == 1) {
    h.demoAds = true;
    return true;
  }
  if (name == "setting" && w.size() == 2) {
    std::string key;
    int value = 0;
    if (SettingsStore::parseLine(w[1], key, value)) {
      h.settings.emplace_back(key, value);
      return true;
    }
    why = "expected 'setting KEY=INTEGER', not 'setting " + game::echoed(w[1]) + "'";
    return false;
  }
  why = "unknown header line '" + game::echoed(name) +
        "' (seed, screen, lang, network, demo-ads and setting come before the frames)";
  return false;
}

std::string playedFrames(long through) {
  if (through < 0) return "nothing of it plays";
  return "it plays frames 0 to " + std::to_string(through);
}

}  // namespace

std::string headerText(const RecordingHeader& h) {
  std::string t = std::string(kVersionStart) + std::to_string(h.format) + " build " + h.build + "\n";
  t += "seed " + std::to_string(h.seed) + "\n";
  t += "screen " + std::to_string(h.screenW) + "x" + std::to_string(h.screenH) + "\n";
  t += "lang " + h.language + "\n";
  t += std::string("network ") + (h.network ? "on" : "off") + "\n";
  if (h.demoAds) t += "demo-ads\n";
  for (const auto& [key, value] : h.settings) t += "setting " + key + "=" + std::to_string(value) + "\n";
  return t;
}

// Nine significant digits bring back any finite float, so the loop adds a digit at a time and
// stops at the first match. For 12.75 it passes 1e+01, 13 and 12.8 before 12.75 reads back.
std::string exactNumber(float value) {
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    float back = 0.0f;
    // Comparing bytes instead of values keeps -0 apart from 0, which == would call equal.
    if (game::parseFiniteFloat(text, back) && std::memcmp(&back, &value, sizeof value) == 0) break;
  }
  return text;
}

bool looksLikeRecording(const std::string& text) {
  const size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  return text.compare(start, std::strlen(kVersionStart), kVersionStart) == 0;
}

bool readRecording(const std::string& text, bool tooLarge, Recording& out, std::string& error) {
  out = Recording();
  std::vector<std::string> lines;
  const size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  for (size_t at = start; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  // A last line without its line end may have been cut anywhere, "12.75" to "12.7".
  const bool lastWhole = !text.empty() && text.back() == '\n';
  // Counts the lines that have their line end. A text of three lines whose last lacks it gives 2,
  // so index 2 is reported as cut short instead of being parsed.
  const size_t whole = lastWhole ? lines.size() : lines.size() - (lines.empty() ? 0 : 1);
  auto lineName = [](size_t i) { return "line " + std::to_string(i + 1) + ": "; };
  auto cutShort = [&](size_t i) {
    return lineName(i) + (tooLarge ? "the recording is larger than " + std::to_string(kMaxRecordingBytes >> 20) +
                                         " MiB; what follows is not read"
                                   : std::string("the recording ends inside this line (cut short)"));
  };

  // The version line.
  RecordingHeader& h = out.header;
  const std::vector<std::string> first = whole > 0 ? scriptWords(lines[0]) : std::vector<std::string>();
  int format = 0;
  const auto parsedFormat = first.size() == 5 ? std::from_chars(first[2].data(), first[2].data() + first[2].size(), format)
                                              : std::from_chars_result{nullptr, std::errc::invalid_argument};
  if (first.size() != 5 || first[0] != "vurmakline" || first[1] != "recording" || first[3] != "build" ||
      parsedFormat.ec != std::errc() || parsedFormat.ptr != first[2].data() + first[2].size() || format < 1) {
    error = whole > 0 ? "line 1: expected 'vurmakline recording FORMAT build VERSION'" : cutShort(0);
    return false;
  }
  h.format = format;
  h.build = first[4];
  // Neither difference stops the read. The build is compared only when the formats agree, so at
  // most one of these two notes is added.
  if (h.format != kRecordingFormat)
    out.notes.push_back("line 1: a recording of format " + std::to_string(h.format) + "; this build reads format " +
                        std::to_string(kRecordingFormat) + ", as far as its lines are that format's");
  else if (h.build != kGameVersion)
    out.notes.push_back("line 1: made by build " + game::echoed(h.build) + ", this is build " + kGameVersion +
                        ": the game may have changed since, and the replay may part from the session");

  // The header, up to the first line that starts with a frame number.
  size_t i = 1;
  int seen = 0;
  for (; i < lines.size(); ++i) {
    // The first frame line ends the header, so if that line itself is unfinished the whole read
    // fails here instead of playing nothing.
    if (i >= whole) {
      error = cutShort(i);
      return false;
    }
    std::string line = lines[i];
    if (const std::string bad = notUtf8(line); !bad.empty()) {
      error = lineName(i) + bad;
      return false;
    }
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (scriptWords(line).empty()) continue;
    if (startsWithDigit(line)) break;
    std::string why;
    if (!readHeaderLine(line, h, seen, why)) {
      error = lineName(i) + why;
      return false;
    }
  }
  // 15 is all four bits set. With 11 the first bit missing is 4, so the message names lang.
  if (seen != 15) {
    error = lineName(i) + "the header lacks its " +
            std::string(!(seen & 1) ? "seed" : !(seen & 2) ? "screen" : !(seen & 4) ? "lang" : "network") + " line";
    return false;
  }

  // The frames, as far as they hold.
  long lastFrame = -1;  // of the last command read
  bool closed = false;
  for (; i < lines.size() && out.stopped.empty(); ++i) {
    if (i >= whole) {
      out.stopped = cutShort(i);
      break;
    }
    ScriptCommand c;
    std::string why;
    const LineRead read = parseScriptLine(lines[i], static_cast<int>(i + 1), c, why);
    if (read == LineRead::Empty) continue;
    if (read == LineRead::Bad) out.stopped = lineName(i) + why;
    else if (closed) out.stopped = lineName(i) + "a line after the recording's closing line";
    else if (c.frame < lastFrame)
      out.stopped = lineName(i) + "frame " + std::to_string(c.frame) + " comes after frame " + std::to_string(lastFrame);
    // The offending line is not kept, and `closed` still tells about the command before it. A
    // stray line after 'quit' is therefore reported, yet the recording plays whole.
    if (!out.stopped.empty()) break;
    closed = c.type == ScriptCommand::Type::Quit || c.type == ScriptCommand::Type::Cut;
    if (c.type == ScriptCommand::Type::Cut)
      out.notes.push_back(lineName(i) + "the session went on past the recording's bound of " +
                          std::to_string(kMaxRecordingBytes >> 20) + " MiB; it was cut after frame " +
                          std::to_string(c.frame));
    lastFrame = c.frame;
    out.commands.push_back(std::move(c));
  }
  // A text cut exactly at a line end holds only whole lines, so the loop finds nothing wrong and
  // the size has to be reported here.
  if (out.stopped.empty() && tooLarge) out.stopped = cutShort(lines.size());
  else if (out.stopped.empty() && !closed)
    out.stopped = lineName(lines.size() - 1) + "the recording ends without its closing 'quit' or 'cut' (cut short)";

  // What a replay plays: a closed recording whole; one that stopped short up
  // to the frame before its last line's, which may lack input. It prints
  // the state after its last frame.
  ScriptCommand end;
  end.type = ScriptCommand::Type::Quit;
  end.line = static_cast<int>(i + 1);
  if (closed && !tooLarge) {
    end = out.commands.back();
    out.commands.pop_back();
  } else {
    // With commands at frames 7, 8 and 8 before the stop, the end falls on 7 and both commands of
    // frame 8 are dropped. A stop in frame 0 gives -1, which empties the list.
    end.frame = lastFrame - 1;
    while (!out.commands.empty() && out.commands.back().frame > end.frame) out.commands.pop_back();
  }
  if (!out.stopped.empty()) out.stopped += "; " + playedFrames(end.frame);
  if (end.frame < 0) return true;
  // The dump shares the frame and line of `end` and goes in just before it. A closing 'cut' stays
  // a 'cut'.
  ScriptCommand dump = end;
  dump.type = ScriptCommand::Type::Dump;
  out.commands.push_back(dump);
  out.commands.push_back(end);
  return true;
}

// Values from the command line win, with two exceptions: demonstration advertising is on if either
// side asks for it, and the header's settings replace any stored text.
void layHeaderUnder(const RecordingHeader& h, Options& o) {
  if (!o.seed) o.seed = h.seed;
  if (!o.sizeGiven) {
    o.width = h.screenW;
    o.height = h.screenH;
  }
  if (!o.language) o.language = h.language;
  if (!o.network) o.network = h.network;
  o.demoAds = o.demoAds || h.demoAds;
  std::string text;
  for (const auto& [key, value] : h.settings) text += key + "=" + std::to_string(value) + "\n";
  // Assigned even when the header has no settings, so that gameOptions finds the optional filled
  // and uses the in-memory store.
  o.storedSettings = text;
}

RecordingFile readRecordingFile(const std::string& path, Recording& out, std::string& error) {
  if (!isRegularFileWithin(path, std::numeric_limits<std::uint64_t>::max(), error)) return RecordingFile::NotOne;
  std::ifstream in(path, std::ios::binary);
  // The one byte beyond the bound shows whether the file goes on: 4194304 bytes still fit, while
  // reading 4194305 means too large.
  std::string text(kMaxRecordingBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // If the file could not be opened the count is 0, and the empty text is then taken for no
  // recording.
  text.resize(static_cast<size_t>(in.gcount()));
  if (!looksLikeRecording(text)) return RecordingFile::NotOne;
  const bool tooLarge = text.size() > kMaxRecordingBytes;
  if (tooLarge) text.resize(kMaxRecordingBytes);
  if (!readRecording(text, tooLarge, out, error)) {
    error = path + ": " + error;
    return RecordingFile::Failed;
  }
  return RecordingFile::Read;
}

}  // namespace vk::app
