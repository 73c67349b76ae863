#pragma once

#include <string>
#include <vector>

namespace vk {

// Things the game asked of the outside world, collected for the state dump.
struct Event {
  enum class Kind { Sound, OpenAddress, Quit, Ads };
  Kind kind = Kind::Sound;
  std::string source;  // Sound: the object whose source played; Ads: the call
  std::string clip;    // Sound: clip slot name; Sound action in `detail`
  std::string detail;  // Sound: "oneshot", "play" or "stop"; OpenAddress: the address
  float volume = 0.0f;
  int code = 0;        // Ads: the ad-type code
};

class EventLog {
 public:
  void add(Event e) { events_.push_back(std::move(e)); }
  const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace vk
