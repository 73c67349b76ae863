#include <string>

#include "renderers.hpp"
#include "vk_synth/clips.hpp"
#include "vk_synth/ogg.hpp"
#include "vk_synth/wav.hpp"

namespace vk::synth {

namespace {

// Peak level of each clip. The engines and music play for long stretches under
// everything else, so they sit low; the explosion is the loudest thing in the game.
constexpr double kClickPeak = 0.22;
constexpr double kChimePeak = 0.50;
constexpr double kKnockPeak = 0.72;
constexpr double kSquealPeak = 0.42;
constexpr double kExplosionPeak = 0.94;
constexpr double kEnginePeak = 0.32;
constexpr double kYelpPeak = 0.62;
constexpr double kMusicPeak = 0.5;

// libvorbisenc's quality for every Ogg clip: about 80 kbit/s for the music, whose
// synthesised tones and drums it keeps clean; lower settings smear the hi-hats.
constexpr float kOggQuality = 0.3f;

Clip make(std::string slot, Samples samples, double peak, Container container = Container::Wav) {
    normalise(samples, peak);
    return {std::move(slot), std::move(samples), container};
}

}  // namespace

std::vector<Clip> render_all_clips() {
    std::vector<Clip> clips;
    clips.push_back(make("clickSound", render_ui_click(), kClickPeak));
    clips.push_back(make("CarUdar", render_car_knock(), kKnockPeak));
    clips.push_back(make("CarSkrip", render_tyre_squeal(), kSquealPeak));
    constexpr Container kOgg = Container::OggVorbis;
    clips.push_back(make("Car1Sound", render_engine_loop(EngineKind::Sedan), kEnginePeak, kOgg));
    clips.push_back(make("Car2Sound", render_engine_loop(EngineKind::Suv), kEnginePeak, kOgg));
    clips.push_back(make("Car3Sound", render_engine_loop(EngineKind::LorryDiesel), kEnginePeak, kOgg));
    clips.push_back(make("Car4Sound", render_engine_loop(EngineKind::Bus), kEnginePeak, kOgg));
    // A one-shot's sudden start would come out of the encoder with pre-echo
    // before it; the explosion stays WAV.
    clips.push_back(make("Vzriv", render_explosion(), kExplosionPeak));
    for (int voice = 1; voice <= 5; ++voice)
        clips.push_back(make("ChelUdar" + std::to_string(voice), render_yelp(voice), kYelpPeak));
    clips.push_back(make("DingStar", render_star_chime(), kChimePeak));
    clips.push_back(make("RecordChime", render_record_chime(), kChimePeak));
    clips.push_back(make("music", render_music_loop(), kMusicPeak, kOgg));
    return clips;
}

std::string file_name(const Clip& clip) {
    return clip.slot + (clip.container == Container::OggVorbis ? ".ogg" : ".wav");
}

std::vector<std::uint8_t> encode_clip(const Clip& clip) {
    return clip.container == Container::OggVorbis ? encode_ogg_vorbis(clip.samples, kOggQuality)
                                                  : encode_wav(clip.samples);
}

}  // namespace vk::synth
