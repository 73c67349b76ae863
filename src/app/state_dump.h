#pragma once

#include <nlohmann/json.hpp>

namespace vk {
class TextMeasure;
}

namespace vk::app {

class Game;

// JSON with floats kept as floats, so values print as the game holds them,
// and keys in the order they were written.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// The state dump: frame, shared fields, objects, labels, images, the settings
// store and the events in the game's log. It only reads: emptying the log
// after a dump, so that the next one reports what came since, is the run's.
// Where labels, images and sprites are drawn is the screen layout's
// (platform/screen_layout.h), measured with `text`, the renderer's font.
Json stateDump(const Game& game, long frame, TextMeasure& text);

// A dump as one line of JSON. Text that is not UTF-8 (a device language the
// system reports, a key in the settings file) is written with U+FFFD for the
// bytes that do not fit rather than stopping the run.
std::string jsonLine(const Json& dump);

}  // namespace vk::app
