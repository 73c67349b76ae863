#pragma once

#include <functional>
#include <string>

#include "app/options.h"

namespace vk {
class TextMeasure;
}

namespace vk::app {

class Game;

// Draws the game as it stands and keeps the picture as `name`; false, with
// `error`, when it cannot.
using ScriptShot = std::function<bool(const Game& game, const std::string& name, std::string& error)>;

// The scripted mode in the browser: the headless mode's script format and
// state dump, run to its end in one call, for one scenario to run in both
// builds. `options` takes the headless mode's settings (screen, dt, frames,
// seed, language, network, shuffle order, demo ads); `shot` takes the
// script's screenshots (without it a script with `shot` is refused).
// Returns the dump lines; false, with `error` naming the line or the asset,
// on a bad script, a missing asset or a failed screenshot.
bool runWebScript(const std::string& script, const Options& options, const std::string& assetDir,
                  TextMeasure& text, const ScriptShot& shot, std::string& dumps, std::string& error);

}  // namespace vk::app
