#pragma once
#include <cstdint>

namespace vk::synth {

// Fixed-seed generator (SplitMix64): the same seed gives the same sounds on every
// platform, unlike std::random_device or the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next_u64() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1), 53 bits.
    double unit() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }
    // Uniform in [-1, 1).
    double bipolar() { return 2.0 * unit() - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t state_;
};

}  // namespace vk::synth
