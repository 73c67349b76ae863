#pragma once

#include <string>

#include "platform/headless/headless_audio.h"

namespace vk::web {

// Sound through the page's Web Audio: the clips are decoded by the browser,
// a loop is a looping buffer source (no gap at the loop point), volume is a
// gain and pitch the playback rate, as on the desktop. Whether a voice is
// playing is kept by the clips' real lengths in game time, so the game runs
// the same before the first touch lets the browser start its sound.
class WebAudio : public HeadlessAudio {
 public:
  // Hands the layer each clip's address: its file under `soundAddress`, a
  // folder of the site relative to the page.
  WebAudio(const AssetCatalog& assets, const std::string& soundAddress);

  void start(int voice, ClipId clip, float volume, float pitch, bool loop) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  void setPitch(int voice, float pitch) override;
  void pauseAll() override;
  void resumeAll() override;
};

}  // namespace vk::web
