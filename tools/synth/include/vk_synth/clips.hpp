#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vk_synth/buffer.hpp"

namespace vk::synth {

// How a clip is stored. The short one-shots stay WAV: small, read straight into
// a sound buffer, and with no encoder's pre-echo before their sudden starts. The
// music and the engine loops (a second or two each) are Ogg Vorbis, a tenth of
// the size; the game streams the music and decodes the engine loops whole.
enum class Container { Wav, OggVorbis };

struct Clip {
    std::string slot;  // the game loads it as sound/<file_name(clip)>
    Samples samples;
    Container container = Container::Wav;
};

// Every sound clip and the music, in a fixed order. Deterministic.
std::vector<Clip> render_all_clips();

// "<slot>.wav" or "<slot>.ogg".
std::string file_name(const Clip& clip);

// The clip's file bytes in its container. Deterministic.
std::vector<std::uint8_t> encode_clip(const Clip& clip);

}  // namespace vk::synth
