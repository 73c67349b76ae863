#pragma once

#include <cstdint>
#include <string>

#include "app/recording.h"
#include "platform/device.h"
#include "platform/input.h"

namespace vk::app {

// Writes down a session as it is played, as a recording (recording.h): told
// of the input a collector takes in (it watches it), of focus and resizes by
// the loop, of the network by the device, and of each frame's delta once the
// frame has run. What it keeps is bounded: a session that would take it past
// `bound` bytes stops growing at the last whole frame and is marked cut.
class SessionRecorder : public InputWatcher {
 public:
  explicit SessionRecorder(std::uint64_t bound = kMaxRecordingBytes) : bound_(bound) {}

  // What the session started from: set before the first frame runs.
  void setHeader(const RecordingHeader& header);
  const RecordingHeader& header() const { return header_; }

  void pointerDown(float x, float y) override;
  void pointerMove(float x, float y) override;
  void pointerUp(float x, float y) override;
  void key(KeySource source, bool down) override;
  void stick(float x) override;
  void cameBack() override;

  // The game went to the background (before its pending save is served).
  void focusLost();
  // The game is laid out for another screen before the next frame.
  void resized(int width, int height);
  // What the network check answered the game.
  void networkAnswered(bool on);
  // A frame of `dt` seconds has run.
  void frameRan(float dt);

  // The session so far, closed after the last frame that ran: the text a
  // replay plays. Empty before a frame has run.
  std::string text() const;
  long frames() const { return frames_; }
  bool cut() const { return cut_; }

 private:
  void add(const std::string& command);
  // Lines whose last in a row stands for the row.
  enum class Replaceable { None, Move, Stick };
  void replaceable(Replaceable kind, const std::string& command);

  std::uint64_t bound_;
  RecordingHeader header_;
  std::string headerText_;
  std::string body_;     // the frames kept
  std::string pending_;  // the lines of the frame to come
  Replaceable lastKind_ = Replaceable::None;  // what pending_'s last line is
  size_t lastStart_ = 0;                      // and where it starts
  long frames_ = 0;      // frames run
  long kept_ = 0;        // frames whose lines are in body_
  bool cut_ = false;
  bool deltaWritten_ = false;
  float delta_ = 0.0f;
  bool network_ = false;
};

// The device the game asks, with every change of the network's answer
// written down.
class RecordingDevice : public Device {
 public:
  RecordingDevice(Device& inner, SessionRecorder& recorder) : inner_(inner), recorder_(recorder) {}
  std::string languageName() override { return inner_.languageName(); }
  bool networkReachable() override {
    const bool on = inner_.networkReachable();
    recorder_.networkAnswered(on);
    return on;
  }
  void openAddress(const std::string& address) override { inner_.openAddress(address); }

 private:
  Device& inner_;
  SessionRecorder& recorder_;
};

}  // namespace vk::app
