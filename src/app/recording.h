#pragma once

// A session kept as a script of the scripted mode: a header of what the
// session started from, then every frame's input and delta as the game
// received them, so that `--headless --script FILE` plays it again to the
// same state.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/script_file.h"

namespace vk::app {

// The recording format's version, on its first line.
constexpr int kRecordingFormat = 1;
// The game's version, which the first line names as the build.
constexpr const char* kGameVersion = "0.1.0";
// A kept recording is at most this long: a session past it stops growing and
// is marked cut (about twenty minutes of play, an hour in the menu).
constexpr std::uint64_t kMaxRecordingBytes = std::uint64_t{4} << 20;

// What a session started from.
struct RecordingHeader {
  int format = kRecordingFormat;
  std::string build = kGameVersion;
  std::uint64_t seed = 1;
  int screenW = 480, screenH = 800;
  std::string language = "English";
  bool network = false;
  bool demoAds = false;
  // The stored settings as the session found them, in their order.
  std::vector<std::pair<std::string, int>> settings;
};

// The header's lines: the version line first, then one line a fact.
std::string headerText(const RecordingHeader& header);

// The shortest text that reads back as exactly `value` (as a script reads
// numbers).
std::string exactNumber(float value);

// A recording read as far as it holds.
struct Recording {
  RecordingHeader header;
  // Its commands, ending with the `quit` or `cut` of the last frame to play;
  // none when not one frame holds.
  std::vector<ScriptCommand> commands;
  // Where and why it stopped short ("line 12: ..."); empty when whole.
  std::string stopped;
  // What to tell about it that does not stop it (another build made it, its
  // session went on past the bound).
  std::vector<std::string> notes;
};

// Whether the text starts as a recording does (its version line).
bool looksLikeRecording(const std::string& text);

// Reads a recording. Lines are read in order up to the first that does not
// hold (not UTF-8, not a command, a frame before the one above it, a last
// line without its line end, a text cut at kMaxRecordingBytes): the frames
// before the frame of the last line read play, `stopped` says where it
// stopped. So does a text that ends without its closing `quit` or `cut`. A
// header that does not read is false, with `error` naming its line: nothing
// plays. `tooLarge` tells that the text is the first kMaxRecordingBytes of a
// larger one.
bool readRecording(const std::string& text, bool tooLarge, Recording& out, std::string& error);

struct Options;
// Lays the header under the command line: its seed, screen, language and
// network where the options give none, its demonstration advertising, and
// its settings as the store's text, in memory.
void layHeaderUnder(const RecordingHeader& header, Options& options);

// Reads `path` when it is a regular file that starts as a recording: its
// first kMaxRecordingBytes bytes (a larger one is too large). NotOne when it
// is no recording (or no regular file: the script reader says why); Failed
// with `error` when its header does not read.
enum class RecordingFile { NotOne, Read, Failed };
RecordingFile readRecordingFile(const std::string& path, Recording& out, std::string& error);

}  // namespace vk::app
