#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vk {
class SettingsStore;
}

namespace vk::app {

// The sessions kept in the data folder beside the settings: the last one
// played, and for each car type the one in which its standing record was
// set. Each is a recording of at most kMaxRecordingBytes, written whole or
// not at all: a new file of its own beside it, renamed over the old one, so
// a failed write leaves the old file as it was.
constexpr const char* kLastSessionFile = "last-session.script";
// "record-car-N.script", N the car type 1 to 4.
std::string recordSessionFile(int carType);

// The car types whose records the store now holds above the ones the session
// started from (`start`: its stored settings then).
std::vector<int> recordsRaised(const std::vector<std::pair<std::string, int>>& start, const SettingsStore& store);

// Writes `text` as the last session and as the record session of each car
// type in `records`. False, with `error` naming each file that could not be
// written, when one could not; nothing else changes.
bool keepSession(const std::string& folder, const std::string& text, const std::vector<int>& records,
                 std::string& error);

}  // namespace vk::app
