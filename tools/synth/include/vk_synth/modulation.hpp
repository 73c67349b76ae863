#pragma once
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "vk_synth/rng.hpp"

namespace vk::synth {

// Smooth random wobble in [-1, 1]: new random targets `rate_hz` times a second,
// eased between with a raised cosine. For vibrato drift, rumble and roughness.
class Wander {
public:
    Wander(std::uint64_t seed, double rate_hz);
    double next();  // one sample

private:
    Rng rng_;
    double step_;
    double pos_ = 0.0;
    double from_;
    double to_;
};

// A value drawn through key points (time in seconds, value), eased between them with a
// raised cosine; held flat before the first point and after the last.
class Curve {
public:
    Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}
    double at(double t) const;

private:
    std::vector<std::pair<double, double>> points_;
};

}  // namespace vk::synth
