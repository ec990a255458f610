#include "platform/sounds/MenuMusic.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "platform/sounds/Synth.hpp"

namespace sounds {
namespace {

using synth::kRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kBeat = 60.0f / 96.0f;
constexpr int kBeatsPerBar = 4;

// One bar's harmony as MIDI notes: the bass root and three chord tones above it.
struct Chord {
    int bass;
    std::array<int, 3> tones;
};

// Am F C G Am F G E: the turn to E at the end leads back into the first bar.
constexpr std::array<Chord, 8> kBars = {{{45, {57, 60, 64}},
                                         {41, {53, 57, 60}},
                                         {48, {60, 64, 67}},
                                         {43, {55, 59, 62}},
                                         {45, {57, 60, 64}},
                                         {41, {53, 57, 60}},
                                         {43, {55, 59, 62}},
                                         {40, {52, 56, 59}}}};

float hertz(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Adds a note into the loop at `start` seconds; what rings past the end comes in at the start.
void place(std::vector<float>& loop, const std::vector<float>& note, float start, float gain) {
    const auto offset = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = 0; i < note.size(); ++i) {
        loop[(offset + i) % loop.size()] += note[i] * gain;
    }
}

std::vector<float> bassNote(float hz) {
    return synth::render(0.6f, [hz](float t) {
        const float body = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(2.0f * kTwoPi * hz * t);
        return body * synth::strike(t, 0.008f, 0.22f);
    });
}

// A struck wooden bar: a fundamental and a quickly dying fourth partial.
std::vector<float> marimbaNote(float hz) {
    return synth::render(0.45f, [hz](float t) {
        return std::sin(kTwoPi * hz * t) * synth::strike(t, 0.002f, 0.16f) +
               0.35f * std::sin(4.0f * kTwoPi * hz * t) * synth::strike(t, 0.001f, 0.03f);
    });
}

// A soft, slightly detuned chord that swells over the bar and fades into the next.
std::vector<float> padChord(const Chord& chord, float seconds) {
    float state = 0.0f;
    return synth::render(seconds + 0.4f, [&](float t) {
        float sum = 0.0f;
        for (int tone : chord.tones) {
            const float hz = hertz(tone);
            sum += std::sin(kTwoPi * hz * t) + std::sin(kTwoPi * hz * 1.004f * t);
        }
        const float swell = std::min(1.0f, t / 0.3f) * std::min(1.0f, (seconds + 0.4f - t) / 0.5f);
        return synth::lowPass(sum, 900.0f, state) * swell;
    });
}

std::vector<float> kick() {
    float phase = 0.0f;
    return synth::render(0.3f, [&](float t) {
        phase += kTwoPi * (50.0f + 90.0f * std::exp(-t * 30.0f)) / kRate;
        return std::sin(phase) * synth::strike(t, 0.002f, 0.09f);
    });
}

// Bright noise with the lows taken out, as seeds in a shell.
std::vector<float> shaker(std::uint32_t seed) {
    float low = 0.0f;
    return synth::render(0.08f, [&](float t) {
        const float n = synth::noise(seed);
        return (n - synth::lowPass(n, 5000.0f, low)) * synth::strike(t, 0.006f, 0.02f);
    });
}

}  // namespace

std::vector<float> menuMusic() {
    const float bar = kBeat * kBeatsPerBar;
    const float eighth = kBeat / 2.0f;
    std::vector<float> loop(static_cast<std::size_t>(bar * kBars.size() * kRate), 0.0f);
    const std::vector<float> thump = kick();
    constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 2, 3};  // 3: the root an octave up
    for (std::size_t b = 0; b < kBars.size(); ++b) {
        const Chord& chord = kBars[b];
        const float start = bar * static_cast<float>(b);
        place(loop, padChord(chord, bar), start, 0.05f);
        const std::vector<float> bass = bassNote(hertz(chord.bass));
        for (float beat : {0.0f, 2.0f, 3.5f}) {
            place(loop, bass, start + beat * kBeat, 0.45f);
        }
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
            const int index = kArpeggio[step];
            const int midi =
                index < 3 ? chord.tones[static_cast<std::size_t>(index)] + 12 : chord.tones[0] + 24;
            const float accent = step % 2 == 0 ? 0.3f : 0.2f;
            place(loop, marimbaNote(hertz(midi)), start + eighth * static_cast<float>(step),
                  accent);
            if (step % 2 == 1) {
                place(loop, shaker(static_cast<std::uint32_t>(b * 16 + step + 1)),
                      start + eighth * static_cast<float>(step), 0.12f);
            }
        }
        for (float beat : {0.0f, 2.0f}) {
            place(loop, thump, start + beat * kBeat, 0.5f);
        }
    }
    synth::normalise(loop, 0.7f);
    return loop;
}

}  // namespace sounds
