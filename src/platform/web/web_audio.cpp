/*
 * Gives each voice command twice: first to HeadlessAudio, which keeps the game's own record of the
 * voices, then through a one-line bridge to the page's vkWeb.audio, which makes the sound. The
 * constructor registers the clips' addresses under their ids, so a later start names its clip by
 * number alone. The bridges return nothing, so what the browser does cannot alter the record the
 * game reads.
 */
#include "platform/web/web_audio.h"

#include <emscripten.h>

#include "platform/asset_catalog.h"

// clang-format off
EM_JS(void, vk_js_clip, (int clip, const char* path), { vkWeb.audio.clip(clip, UTF8ToString(path)); });
EM_JS(void, vk_js_voice_start, (int voice, int clip, float volume, float pitch, int loop), {
  vkWeb.audio.start(voice, clip, volume, pitch, loop !== 0);
});
EM_JS(void, vk_js_voice_stop, (int voice), { vkWeb.audio.stop(voice); });
EM_JS(void, vk_js_voice_volume, (int voice, float volume), { vkWeb.audio.volume(voice, volume); });
EM_JS(void, vk_js_voice_pitch, (int voice, float pitch), { vkWeb.audio.pitch(voice, pitch); });
EM_JS(void, vk_js_audio_pause, (int paused), { vkWeb.audio.pause(paused !== 0); });
// clang-format on

namespace vk::web {

WebAudio::WebAudio(const AssetCatalog& assets, const std::string& soundAddress) : HeadlessAudio(assets) {
  // The joined address is a temporary that dies with this statement; the bridge copies it into a
  // JS string before returning.
  for (ClipId id = 0; id < assets.clipCount(); ++id)
    vk_js_clip(id, (soundAddress + "/" + assets.clipSpec(id).file).c_str());
}

void WebAudio::start(int voice, ClipId clip, float volume, float pitch, bool loop) {
  HeadlessAudio::start(voice, clip, volume, pitch, loop);
  vk_js_voice_start(voice, clip, volume, pitch, loop);
}

void WebAudio::stop(int voice) {
  HeadlessAudio::stop(voice);
  vk_js_voice_stop(voice);
}

void WebAudio::setVolume(int voice, float volume) {
  HeadlessAudio::setVolume(voice, volume);
  vk_js_voice_volume(voice, volume);
}

void WebAudio::setPitch(int voice, float pitch) {
  HeadlessAudio::setPitch(voice, pitch);
  vk_js_voice_pitch(voice, pitch);
}

void WebAudio::pauseAll() {
  HeadlessAudio::pauseAll();
  vk_js_audio_pause(1);
}

void WebAudio::resumeAll() {
  HeadlessAudio::resumeAll();
  vk_js_audio_pause(0);
}

}  // namespace vk::web
