/*
 * Turns float samples into a 16-bit mono PCM WAV image in memory: a 44-byte header, then the
 * samples, all numbers low byte first. The file is built whole before write_file sees it, so the
 * sizes in the header come from the sample count and need no patching afterwards.
 */
#include "vk_synth/wav.hpp"

#include <cmath>

#include "vk_synth/write_file.hpp"

namespace vk::synth {

namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kHeaderBytes = 44;

// The array holds 5 chars because a four-letter literal ends in a null, which is not written.
void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

}  // namespace

std::int16_t to_pcm16(float sample) {
    if (std::isnan(sample)) return 0;  // silence, not a full-scale click
    // Scaling by 32767 keeps both signs symmetric: 1.0 gives 32767 and -1.0 gives -32767, while
    // 0.5 gives 16383.5, rounded to 16384. Clamping happens before the cast, as converting an
    // out-of-range double to an integer is undefined.
    const double scaled = std::round(static_cast<double>(sample) * 32767.0);
    if (scaled > 32767.0) return 32767;
    if (scaled < -32768.0) return -32768;
    return static_cast<std::int16_t>(scaled);
}

std::vector<std::uint8_t> encode_wav(const Samples& samples) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes: 100 samples make 200 data
    // bytes, so 236 here.
    put_u32(out, kHeaderBytes - 8 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);  // size of the PCM format chunk
    put_u16(out, 1);   // PCM
    put_u16(out, kChannels);
    put_u32(out, kSampleRate);
    put_u32(out, kSampleRate * kBlockAlign);
    put_u16(out, kBlockAlign);
    put_u16(out, kBitsPerSample);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (float s : samples) put_u16(out, static_cast<std::uint16_t>(to_pcm16(s)));
    return out;
}

std::string write_wav(const std::string& path, const Samples& samples) {
    return write_file(path, encode_wav(samples));
}

}  // namespace vk::synth
