#include "app/session_recorder.h"

#include <cstring>

namespace vk::app {
namespace {

// The script's words for a key or a gamepad button.
std::string keyCommand(KeySource source, bool down) {
  const char* state = down ? " down" : " up";
  for (const char* name : {"left", "right", "a", "d", "enter", "space", "p", "escape", "backspace", "back"}) {
    KeySource s{};
    if (keyByName(name, s) && s == source) return std::string("key ") + name + state;
  }
  for (const char* name : {"a", "b", "start", "dpleft", "dpright"}) {
    KeySource s{};
    if (padButtonByName(name, s) && s == source) return std::string("pad button ") + name + state;
  }
  return {};
}

std::string at(float x, float y) { return " " + exactNumber(x) + " " + exactNumber(y); }

// Room kept for the closing line.
constexpr std::uint64_t kClosingRoom = 32;

}  // namespace

void SessionRecorder::setHeader(const RecordingHeader& header) {
  header_ = header;
  headerText_ = headerText(header);
  network_ = header.network;
}

void SessionRecorder::add(const std::string& command) {
  if (cut_ || command.empty()) return;
  pending_ += std::to_string(frames_) + " " + command + "\n";
  lastKind_ = Replaceable::None;
}

void SessionRecorder::pointerDown(float x, float y) { add("pointer down" + at(x, y)); }

void SessionRecorder::replaceable(Replaceable kind, const std::string& command) {
  // Only the last of moves (or of the stick's) in a row counts: each one
  // replaces the place the one before set.
  if (lastKind_ == kind) pending_.resize(lastStart_);
  const size_t before = pending_.size();
  add(command);
  if (!cut_) {
    lastKind_ = kind;
    lastStart_ = before;
  }
}

void SessionRecorder::pointerMove(float x, float y) { replaceable(Replaceable::Move, "pointer move" + at(x, y)); }

void SessionRecorder::pointerUp(float x, float y) { add("pointer up" + at(x, y)); }
void SessionRecorder::key(KeySource source, bool down) { add(keyCommand(source, down)); }
void SessionRecorder::stick(float x) { replaceable(Replaceable::Stick, "pad axis leftx " + exactNumber(x)); }
void SessionRecorder::cameBack() { add("focus back"); }
void SessionRecorder::focusLost() { add("focus lost"); }

void SessionRecorder::resized(int width, int height) {
  add("screen " + std::to_string(width) + "x" + std::to_string(height));
}

void SessionRecorder::networkAnswered(bool on) {
  if (on == network_) return;
  network_ = on;
  add(on ? "network on" : "network off");
}

void SessionRecorder::frameRan(float dt) {
  if (!deltaWritten_ || std::memcmp(&dt, &delta_, sizeof dt) != 0) {
    add("dt " + exactNumber(dt));
    deltaWritten_ = true;
    delta_ = dt;
  }
  if (!cut_) {
    if (headerText_.size() + body_.size() + pending_.size() + kClosingRoom > bound_) {
      cut_ = true;
    } else {
      body_ += pending_;
      kept_ = frames_ + 1;
    }
  }
  pending_.clear();
  lastKind_ = Replaceable::None;
  ++frames_;
}

std::string SessionRecorder::text() const {
  if (kept_ == 0) return {};
  return headerText_ + body_ + std::to_string(kept_ - 1) + (cut_ ? " cut\n" : " quit\n");
}

}  // namespace vk::app
