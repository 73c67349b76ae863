#pragma once

#include <string>

#include "app/options.h"

namespace vk {
class TextMeasure;
}

namespace vk::app {

// The scripted mode in the browser: the headless mode's script format and
// state dump, run to its end in one call, for one scenario to run in both
// builds. `options` takes the headless mode's settings (screen, dt, frames,
// seed, language, network, shuffle order, demo ads); screenshots are the
// browser's own. Returns the dump lines; false, with `error` naming the
// line or the asset, on a bad script or a missing asset.
bool runWebScript(const std::string& script, const Options& options, const std::string& assetDir,
                  TextMeasure& text, std::string& dumps, std::string& error);

}  // namespace vk::app
