/*
 * Parses a WAV file from bytes by walking its RIFF chunks, and loads whole files for the tests to
 * compare or parse. Header values are stored as found, not checked against each other, so judging
 * them is left to the tests. Reads go through a cursor that checks the remaining length before it
 * advances.
 */
#include "wav_reader.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vk::synth::test {

namespace {

// Keeps a reference, so the byte vector must outlive the cursor.
struct Cursor {
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;

    void need(std::size_t n) const {
        if (pos + n > bytes.size()) throw std::runtime_error("file ends inside a header");
    }
    std::string tag() {
        need(4);
        std::string t(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + 4));
        pos += 4;
        return t;
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        // Little-endian, so the highest byte is taken first: 44 AC 00 00 in hex gives 0xAC44 =
        // 44100.
        for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[pos + static_cast<std::size_t>(i)];
        pos += 4;
        return v;
    }
    std::uint16_t u16() {
        need(2);
        const auto v = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
        pos += 2;
        return v;
    }
};

}  // namespace

WavFile parse_wav(const std::vector<std::uint8_t>& bytes) {
    Cursor c{bytes};
    WavFile w;
    if (c.tag() != "RIFF") throw std::runtime_error("no RIFF tag");
    w.riff_size = c.u32();
    if (c.tag() != "WAVE") throw std::runtime_error("no WAVE tag");
    bool have_fmt = false, have_data = false;
    while (c.pos + 8 <= bytes.size()) {
        const std::string id = c.tag();
        const std::uint32_t size = c.u32();
        // Checking the whole chunk here lets the sample loop below index the bytes directly.
        c.need(size);
        // A chunk of 5 bytes is followed by one pad byte, so the next starts 6 further on.
        const std::size_t next = c.pos + size + (size & 1u);  // chunks are padded to even
        if (id == "fmt ") {
            w.format = c.u16();
            w.channels = c.u16();
            w.sample_rate = c.u32();
            w.byte_rate = c.u32();
            w.block_align = c.u16();
            w.bits = c.u16();
            have_fmt = true;
        } else if (id == "data") {
            w.data_size = size;
            if (size % 2 != 0) throw std::runtime_error("data chunk is not whole 16-bit samples");
            for (std::size_t i = 0; i < size; i += 2) {
                const auto raw = static_cast<std::int16_t>(bytes[c.pos + i] | (bytes[c.pos + i + 1] << 8));
                w.samples.push_back(raw / 32768.0);
            }
            have_data = true;
        }
        // Jumps by the declared size, whatever the branch consumed: this skips unknown chunks and
        // any extra bytes at the end of "fmt ".
        c.pos = next;
    }
    // Flags are used rather than sizes because a data chunk of zero samples is valid.
    if (!have_fmt) throw std::runtime_error("no fmt chunk");
    if (!have_data) throw std::runtime_error("no data chunk");
    return w;
}

std::vector<std::uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vk::synth::test
