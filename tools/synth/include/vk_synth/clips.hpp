#pragma once
#include <string>
#include <vector>

#include "vk_synth/buffer.hpp"

namespace vk::synth {

struct Clip {
    std::string slot;  // the game loads it as sound/<slot>.wav
    Samples samples;
};

// Every sound clip and the music, in a fixed order. Deterministic.
std::vector<Clip> render_all_clips();

}  // namespace vk::synth
