#include "music_instruments.hpp"

#include <cmath>

#include "vk_synth/envelope.hpp"
#include "vk_synth/filter.hpp"
#include "vk_synth/oscillator.hpp"
#include "vk_synth/rng.hpp"

namespace vk::synth::music {

double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace {

template <class Voice>
void add_note(Samples& bus, std::size_t start, double length, Voice voice) {
    const std::size_t n = samples_for(length);
    if (bus.size() < start + n) bus.resize(start + n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) bus[start + i] += static_cast<float>(voice(time_of(i)));
}

}  // namespace

void lead_note(Samples& bus, std::size_t start, int note, double hold, double gain) {
    const Adsr env{0.006, 0.12, 0.65, 0.07};
    const double hz = midi_hz(note);
    Oscillator square, sub, vibrato;
    OnePole tone(3200.0);
    add_note(bus, start, env.length(hold), [&](double t) {
        const double depth = 0.004 * smooth_step(t, 0.12, 0.3);
        const double f = hz * (1.0 + depth * vibrato.sine(5.5));
        const double raw = 0.6 * square.pulse(f, 0.3) + 0.4 * sub.triangle(f);
        return gain * env.at(t, hold) * tone.low_pass(raw);
    });
}

void pluck_note(Samples& bus, std::size_t start, int note, double hold, double gain) {
    const Adsr env{0.003, 0.14, 0.0, 0.04};
    const double hz = midi_hz(note);
    Oscillator a, b;
    OnePole tone(1900.0);
    add_note(bus, start, env.length(hold) + 0.15, [&](double t) {
        const double raw = a.saw(hz * 1.003) + b.saw(hz * 0.997);
        return gain * env.at(t, hold) * tone.low_pass(raw);
    });
}

void pad_note(Samples& bus, std::size_t start, int note, double hold, double gain) {
    const Adsr env{0.08, 0.3, 0.7, 0.25};
    const double hz = midi_hz(note);
    Oscillator a, b;
    add_note(bus, start, env.length(hold), [&](double t) {
        return gain * env.at(t, hold) * (a.triangle(hz * 1.002) + b.triangle(hz * 0.998));
    });
}

void bass_note(Samples& bus, std::size_t start, int note, double hold, double gain) {
    const Adsr env{0.004, 0.16, 0.55, 0.03};
    const double hz = midi_hz(note);
    Oscillator saw, sine;
    Biquad tone = Biquad::low_pass(900.0, 0.9);
    add_note(bus, start, env.length(hold), [&](double t) {
        const double raw = 0.45 * saw.saw(hz) + 0.8 * sine.sine(hz);
        return gain * env.at(t, hold) * tone.process(raw);
    });
}

DrumKit DrumKit::make() {
    DrumKit kit;
    Rng rng(0xD2D2D2D2);

    Oscillator kick_osc;
    OnePole click_lp(3000.0);
    kit.kick.resize(samples_for(0.35));
    for (std::size_t i = 0; i < kit.kick.size(); ++i) {
        const double t = time_of(i);
        const double body = kick_osc.sine(48.0 + 95.0 * std::exp(-t / 0.028)) * strike(t, 0.001, 0.15);
        const double click = click_lp.low_pass(rng.bipolar()) * strike(t, 0.0003, 0.004);
        kit.kick[i] = static_cast<float>(body + 0.8 * click);
    }

    Oscillator snare_osc;
    Biquad snare_hp = Biquad::high_pass(1300.0);
    kit.snare.resize(samples_for(0.3));
    for (std::size_t i = 0; i < kit.snare.size(); ++i) {
        const double t = time_of(i);
        const double tone = snare_osc.sine(195.0 - 20.0 * t) * strike(t, 0.001, 0.05);
        const double rattle = snare_hp.process(rng.bipolar()) * strike(t, 0.001, 0.10);
        kit.snare[i] = static_cast<float>(0.45 * tone + 0.7 * rattle);
    }

    auto make_hat = [&](double decay) {
        Samples hat(samples_for(decay * 6.0));
        Biquad hp = Biquad::high_pass(7500.0, 0.8);
        for (std::size_t i = 0; i < hat.size(); ++i)
            hat[i] = static_cast<float>(hp.process(rng.bipolar()) * strike(time_of(i), 0.0005, decay));
        return hat;
    };
    kit.hat = make_hat(0.028);
    kit.open_hat = make_hat(0.12);
    return kit;
}

void echo(Samples& bus, double delay_seconds, double feedback, double mix) {
    const std::size_t delay = samples_for(delay_seconds);
    Samples line(bus.size(), 0.0f);
    OnePole darken(2500.0);  // each repeat a little duller, like a tape echo
    for (std::size_t i = 0; i < bus.size(); ++i) {
        const double back = i >= delay ? line[i - delay] : 0.0;
        line[i] = static_cast<float>(bus[i] + feedback * darken.low_pass(back));
        bus[i] += static_cast<float>(mix * back);
    }
}

}  // namespace vk::synth::music
