#include "vk_synth/buffer.hpp"

#include <algorithm>
#include <cmath>

namespace vk::synth {

void mix_into(Samples& dst, const Samples& src, std::size_t offset, double gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += static_cast<float>(src[i] * gain);
}

double peak_of(const Samples& s) {
    double peak = 0.0;
    for (float v : s) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

double rms_of(const Samples& s) {
    if (s.empty()) return 0.0;
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

void normalise(Samples& s, double peak) {
    const double current = peak_of(s);
    if (current <= 0.0) return;
    const double scale = peak / current;
    for (float& v : s) v = static_cast<float>(v * scale);
}

void fade_edges(Samples& s, double in_seconds, double out_seconds) {
    const std::size_t n = s.size();
    const std::size_t fin = std::min(n, samples_for(in_seconds));
    const std::size_t fout = std::min(n, samples_for(out_seconds));
    for (std::size_t i = 0; i < fin; ++i) s[i] *= static_cast<float>(double(i) / double(fin));
    for (std::size_t i = 0; i < fout; ++i)
        s[n - 1 - i] *= static_cast<float>(double(i) / double(fout));
}

void fold_tail(Samples& s, std::size_t loop_length) {
    if (s.size() <= loop_length) {
        s.resize(loop_length, 0.0f);
        return;
    }
    for (std::size_t i = loop_length; i < s.size(); ++i) s[i % loop_length] += s[i];
    s.resize(loop_length);
}

void start_loop_quietly(Samples& loop) {
    const std::size_t n = loop.size();
    if (n < 3) return;
    std::size_t best = 0;
    double best_score = 1e30;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = loop[(i + n - 2) % n], b = loop[(i + n - 1) % n], c = loop[i];
        const double score = std::fabs(b) + std::fabs(c) + std::fabs(c - 2 * b + a);
        if (score < best_score) best_score = score, best = i;
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

}  // namespace vk::synth
