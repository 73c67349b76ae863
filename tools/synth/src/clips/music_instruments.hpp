#pragma once
// The band of the background track. Each instrument adds one note into a bus.
#include <cstddef>

#include "vk_synth/buffer.hpp"

namespace vk::synth::music {

double midi_hz(int note);

// Square-ish lead with a delayed vibrato.
void lead_note(Samples& bus, std::size_t start, int note, double hold, double gain);
// Short plucked chord tone for the off-beat stabs.
void pluck_note(Samples& bus, std::size_t start, int note, double hold, double gain);
// Soft sustained tone under the chords.
void pad_note(Samples& bus, std::size_t start, int note, double hold, double gain);
// Round, slightly buzzy bass (its overtones carry it on small speakers).
void bass_note(Samples& bus, std::size_t start, int note, double hold, double gain);

struct DrumKit {
    Samples kick, snare, hat, open_hat;
    static DrumKit make();
};

// Feedback echo mixed into the bus; the bus must already hold room for the tail.
void echo(Samples& bus, double delay_seconds, double feedback, double mix);

}  // namespace vk::synth::music
