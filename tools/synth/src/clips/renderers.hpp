#pragma once
// One renderer per kind of sound. Each returns the raw clip; levels are set in one
// place, catalogue.cpp, so the clips stay balanced against each other.
#include "vk_synth/buffer.hpp"

namespace vk::synth {

Samples render_ui_click();
Samples render_star_chime();
Samples render_record_chime();
Samples render_car_knock();
Samples render_tyre_squeal();
Samples render_explosion();

enum class EngineKind { Sedan, Suv, LorryDiesel, Bus };
Samples render_engine_loop(EngineKind kind);

// voice 1 ... 5
Samples render_yelp(int voice);

Samples render_music_loop();

}  // namespace vk::synth
