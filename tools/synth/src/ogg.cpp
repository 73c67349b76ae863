#include "vk_synth/ogg.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vk::synth {

namespace {

// Any fixed number does; a random one (as encoders usually pick) would make every
// build's file differ.
constexpr int kSerialNumber = 0x564B4D31;
constexpr std::size_t kChunk = 4096;  // samples handed to the encoder at a time

void append_page(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis's state, released in the right order whatever happens.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;

    explicit Encoder(float quality) {
        // libvorbisenc quietly clamps what it does not support; a mistyped setting
        // should not pass unnoticed.
        if (!(quality >= -0.1f && quality <= 1.0f))
            throw std::invalid_argument("Ogg Vorbis quality " + std::to_string(quality) + " is outside -0.1 ... 1");
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) {
            vorbis_info_clear(&info);
            throw std::invalid_argument("libvorbisenc refuses quality " + std::to_string(quality));
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kSerialNumber);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

std::vector<std::uint8_t> encode_ogg_vorbis(const Samples& samples, float quality) {
    Encoder e(quality);
    std::vector<std::uint8_t> out;
    ogg_page page;

    // The three header packets, alone on their pages as the format asks.
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    while (ogg_stream_flush(&e.stream, &page) != 0) append_page(out, page);

    std::size_t pos = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t n = std::min(kChunk, samples.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
        } else {
            float* channel = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n))[0];
            // A NaN would poison the encoder's analysis; it is silence, as in the WAV.
            for (std::size_t i = 0; i < n; ++i)
                channel[i] = std::isnan(samples[pos + i]) ? 0.0f : std::clamp(samples[pos + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    append_page(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    return out;
}

}  // namespace vk::synth
