// The background track: 24 bars at 125 beats a minute (46.08 s) in C major, in three
// sections (theme, a brighter contrast, the theme again), ending on G so it leads
// straight back into the first bar. Notes that ring past the end are folded onto the
// start, so the loop sounds as if it had always been playing.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "music_instruments.hpp"
#include "renderers.hpp"

namespace vk::synth {

namespace {

using namespace music;

constexpr int kBars = 24;
constexpr int kEighthsPerBar = 8;
constexpr std::size_t kEighth = 10584;  // 0.24 s: an eighth note at 125 beats a minute
constexpr std::size_t kSixteenth = kEighth / 2;
constexpr std::size_t kBar = kEighth * kEighthsPerBar;
constexpr double kEighthSeconds = static_cast<double>(kEighth) / kSampleRate;

// One bar of melody: "note:eighths" tokens, "-" for a rest, e.g. "E5:1 G5:1 C6:2".
using Bar = std::string_view;

constexpr std::array<Bar, kBars> kMelody{{
    // A: the theme
    "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2", "D5:1 G5:1 B5:2 A5:1 G5:1 D5:2",
    "E5:1 A5:1 C6:2 B5:1 A5:1 E5:2", "F5:2 A5:2 G5:3 -:1",
    "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2", "D5:1 G5:1 B5:2 A5:1 G5:1 D5:2",
    "A5:1 C6:1 A5:1 G5:1 F5:2 A5:2", "G5:4 -:2 D5:1 E5:1",
    // B: longer notes, climbing
    "F5:3 E5:1 F5:2 A5:2", "G5:3 F5:1 G5:2 B5:2",
    "E5:2 G5:2 B5:3 A5:1", "A5:4 -:2 A5:1 B5:1",
    "C6:3 B5:1 A5:2 F5:2", "D6:3 C6:1 B5:2 G5:2",
    "A5:2 F5:2 D5:2 F5:2", "B5:3 A5:1 G5:2 -:2",
    // A': the theme, answered differently
    "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2", "D5:1 G5:1 B5:2 A5:1 G5:1 D5:2",
    "E5:1 A5:1 C6:2 B5:1 A5:1 E5:2", "F5:1 G5:1 A5:1 C6:1 A5:2 G5:2",
    "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2", "D5:1 G5:1 B5:2 A5:1 G5:1 D5:2",
    "A5:1 C6:1 A5:1 G5:1 F5:2 E5:1 F5:1", "G5:2 D5:2 B4:2 -:2",
}};

constexpr std::array<std::string_view, kBars> kChords{{
    "C", "G", "Am", "F", "C", "G", "F", "G",
    "F", "G", "Em", "Am", "F", "G", "Dm", "G",
    "C", "G", "Am", "F", "C", "G", "F", "G",
}};

bool in_contrast_section(int bar) { return bar >= 8 && bar < 16; }
bool ends_section(int bar) { return bar % 8 == 7; }

int pitch_class(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
    }
    throw std::logic_error(std::string("bad note letter ") + letter);
}

struct Note {
    int midi;  // -1 for a rest
    int eighths;
};

// "E5:1" -> E5 for one eighth. The octave number follows scientific pitch (C4 = 60).
std::vector<Note> parse_bar(Bar bar) {
    std::vector<Note> notes;
    int total = 0;
    std::size_t pos = 0;
    while (pos < bar.size()) {
        const std::size_t end = std::min(bar.find(' ', pos), bar.size());
        const std::string_view token = bar.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) throw std::logic_error("bad melody token " + std::string(token));
        const int eighths = std::stoi(std::string(token.substr(colon + 1)));
        int midi = -1;
        if (token[0] != '-') {
            int pc = pitch_class(token[0]);
            std::size_t k = 1;
            if (token[k] == '#') ++pc, ++k;
            if (token[k] == 'b') --pc, ++k;
            midi = 12 * (token[k] - '0' + 1) + pc;
        }
        notes.push_back({midi, eighths});
        total += eighths;
    }
    if (total != kEighthsPerBar) throw std::logic_error("melody bar is not a whole bar: " + std::string(bar));
    return notes;
}

struct Chord {
    int root;  // pitch class
    bool minor;
};

Chord parse_chord(std::string_view symbol) {
    return {pitch_class(symbol[0]), symbol.size() > 1 && symbol[1] == 'm'};
}

// Close voicing of the triad between G3 and F#4, so the chords move by small steps.
std::array<int, 3> voicing(Chord c) {
    const std::array<int, 3> intervals{0, c.minor ? 3 : 4, 7};
    std::array<int, 3> notes{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int pc = (c.root + intervals[i]) % 12;
        notes[i] = 55 + ((pc - 55 % 12) + 12) % 12;
    }
    return notes;
}

// Bass root between E2 and D#3.
int bass_root(Chord c) { return 40 + ((c.root - 4) + 12) % 12; }

struct Bus {
    Samples lead, chords, bass, drums;
};

void play_drums(Bus& bus, const DrumKit& kit, int bar) {
    const std::size_t b0 = static_cast<std::size_t>(bar) * kBar;
    const bool contrast = in_contrast_section(bar);
    for (int e = 0; e < kEighthsPerBar; ++e) {
        const std::size_t at = b0 + static_cast<std::size_t>(e) * kEighth;
        const bool on_beat = e % 2 == 0;
        const bool fill = ends_section(bar) && e >= 6;
        // Four on the floor in the theme; a looser 1, 3 and the "and" of 3 in the contrast.
        if (contrast ? (e == 0 || e == 4 || e == 5) : on_beat) mix_into(bus.drums, kit.kick, at, 0.3);
        if ((e == 2 || e == 6) && !fill) mix_into(bus.drums, kit.snare, at, 0.22);
        if (fill) {
            for (int k = 0; k < 2; ++k) mix_into(bus.drums, kit.snare, at + k * kSixteenth, 0.11 + 0.035 * ((e - 6) * 2 + k));
        }
        if (!on_beat && e == 7 && bar % 2 == 1 && !fill) {
            mix_into(bus.drums, kit.open_hat, at, 0.13);
        } else if (!fill) {
            mix_into(bus.drums, kit.hat, at, on_beat ? 0.07 : 0.13);
            if (contrast) mix_into(bus.drums, kit.hat, at + kSixteenth, 0.05);
        }
    }
}

void play_harmony(Bus& bus, int bar) {
    const std::size_t b0 = static_cast<std::size_t>(bar) * kBar;
    const Chord chord = parse_chord(kChords[static_cast<std::size_t>(bar)]);
    const bool contrast = in_contrast_section(bar);
    const double bar_seconds = kEighthSeconds * kEighthsPerBar;

    for (int note : voicing(chord)) {
        pad_note(bus.chords, b0, note, bar_seconds - 0.2, contrast ? 0.055 : 0.035);
        for (int e = 1; e < kEighthsPerBar; e += 2)  // the off-beat stabs that make it bounce
            pluck_note(bus.chords, b0 + static_cast<std::size_t>(e) * kEighth, note, 0.09, 0.06);
    }

    const int root = bass_root(chord);
    // Theme: a bouncing octave line. Contrast: longer notes that leave room.
    static constexpr std::array<std::pair<int, int>, 8> kBounce{
        {{0, 1}, {0, 1}, {12, 1}, {0, 1}, {7, 1}, {0, 1}, {12, 1}, {7, 1}}};
    static constexpr std::array<std::pair<int, int>, 4> kLong{{{0, 3}, {7, 1}, {12, 2}, {7, 2}}};
    auto play = [&](const auto& pattern) {
        std::size_t at = b0;
        for (const auto& [step, eighths] : pattern) {
            bass_note(bus.bass, at, root + step, eighths * kEighthSeconds * 0.8, 0.3);
            at += static_cast<std::size_t>(eighths) * kEighth;
        }
    };
    if (contrast) play(kLong); else play(kBounce);
}

void play_melody(Bus& bus, int bar) {
    std::size_t at = static_cast<std::size_t>(bar) * kBar;
    for (const Note& n : parse_bar(kMelody[static_cast<std::size_t>(bar)])) {
        if (n.midi >= 0) lead_note(bus.lead, at, n.midi, n.eighths * kEighthSeconds * 0.85, 0.25);
        at += static_cast<std::size_t>(n.eighths) * kEighth;
    }
}

}  // namespace

Samples render_music_loop() {
    constexpr std::size_t kLoop = kBar * kBars;
    const std::size_t with_tail = kLoop + samples_for(4.0);
    Bus bus;
    for (Samples* s : {&bus.lead, &bus.chords, &bus.bass, &bus.drums}) s->assign(with_tail, 0.0f);

    const DrumKit kit = DrumKit::make();
    for (int bar = 0; bar < kBars; ++bar) {
        play_drums(bus, kit, bar);
        play_harmony(bus, bar);
        play_melody(bus, bar);
    }
    echo(bus.lead, 3 * kEighthSeconds, 0.32, 0.28);

    Samples mix(with_tail, 0.0f);
    for (const Samples* s : {&bus.lead, &bus.chords, &bus.bass, &bus.drums}) mix_into(mix, *s);
    mix.resize(with_tail);
    fold_tail(mix, kLoop);
    for (float& v : mix) v = static_cast<float>(std::tanh(1.2 * v));
    return mix;
}

}  // namespace vk::synth
