/*
 * Decodes an in-memory Ogg Vorbis stream to scaled samples, and separately walks the container's
 * page headers without the decoder. For decoding, libvorbisfile pulls bytes through callbacks that
 * share one read position, and its 16-bit output is collected until the stream ends. The page walk
 * trusts only the lengths in each header to find the next one, so a wrong length shows up as a
 * missing page tag or a mismatch at the end.
 */
#include "ogg_reader.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vk::synth::test {

namespace {

struct Memory {
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;
};

// Follows fread: the result counts whole items, and a request past the end is cut to what remains.
// At the end that gives 0, which libvorbisfile takes as end of data.
size_t read_memory(void* out, size_t size, size_t count, void* source) {
    auto& m = *static_cast<Memory*>(source);
    const std::size_t n = std::min(size * count, m.bytes.size() - m.pos);
    std::memcpy(out, m.bytes.data() + m.pos, n);
    m.pos += n;
    return size ? n / size : 0;
}

// Follows fseek: 0 on success, -1 with the position untouched when the target is out of range.
// Landing exactly on the end is allowed. Keeping the position within the size is what stops the
// subtraction in read_memory from wrapping.
int seek_memory(void* source, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<Memory*>(source);
    const auto base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<long long>(m.pos)
                                                                  : static_cast<long long>(m.bytes.size());
    const long long to = base + offset;
    if (to < 0 || to > static_cast<long long>(m.bytes.size())) return -1;
    m.pos = static_cast<std::size_t>(to);
    return 0;
}

long tell_memory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->pos); }

}  // namespace

OggFile decode_ogg(const std::vector<std::uint8_t>& bytes) {
    Memory memory{bytes};
    OggVorbis_File vf;
    // The close callback is null because the bytes belong to the caller. Seek and tell make the
    // stream seekable, which ov_pcm_total needs to give a length.
    const ov_callbacks callbacks{read_memory, seek_memory, nullptr, tell_memory};
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0)
        throw std::runtime_error("libvorbisfile cannot open the stream");
    OggFile out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.sample_rate = info->rate;
    out.frames = ov_pcm_total(&vf, -1);
    char buffer[8192];
    for (;;) {
        int section = 0;
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples, which is the layout
        // the loop below puts together. One call may return far less than the buffer holds, so
        // only 0 means the end.
        const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vf);
            throw std::runtime_error("libvorbisfile cannot decode the stream: " + std::to_string(n));
        }
        for (long i = 0; i + 1 < n; i += 2) {
            // The unsigned casts keep a low byte of 0x80 or more from sign-extending over the high
            // byte. Bytes 0x00 0x80 give 0x8000, that is -32768, stored as -1.0.
            const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(buffer[i]) |
                                                     (static_cast<std::uint8_t>(buffer[i + 1]) << 8));
            out.samples.push_back(v / 32768.0);
        }
    }
    ov_clear(&vf);
    return out;
}

std::vector<OggPage> ogg_pages(const std::vector<std::uint8_t>& bytes) {
    std::vector<OggPage> pages;
    std::size_t pos = 0;
    while (pos + 27 <= bytes.size()) {
        if (std::memcmp(bytes.data() + pos, "OggS", 4) != 0) throw std::runtime_error("no page at " + std::to_string(pos));
        OggPage page;
        page.flags = bytes[pos + 5];
        for (int i = 3; i >= 0; --i) page.serial = (page.serial << 8) | bytes[pos + 14 + static_cast<std::size_t>(i)];
        const std::size_t segments = bytes[pos + 26];
        std::size_t size = 27 + segments;
        if (pos + size > bytes.size()) throw std::runtime_error("page header cut short");
        // The body length is the sum of the segment table: entries 255 and 10 make a page of 27 +
        // 2 + 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) size += bytes[pos + 27 + i];
        pages.push_back(page);
        pos += size;
    }
    // Also trips when the last body is cut short, since the position then lies beyond the end.
    // Empty input passes and gives no pages.
    if (pos != bytes.size()) throw std::runtime_error("bytes after the last page");
    return pages;
}

}  // namespace vk::synth::test
