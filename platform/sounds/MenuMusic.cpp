#include "platform/sounds/MenuMusic.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numbers>

#include "platform/sounds/Synth.hpp"

namespace sounds {
namespace {

using synth::kRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kBeat = 60.0f / 96.0f;
constexpr int kBeatsPerBar = 4;
// Shakes of slightly different grain, taken in turn so that no two neighbours sound the same.
constexpr std::size_t kShakerGrains = 5;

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

// The tune plays some ten million sine samples: read from a table by an oscillator that steps
// its phase, and shaped by envelopes that step their decay, composing it stays a small part of
// the start-up.
class SineTable {
public:
    static constexpr std::size_t kSize = 4096;

    SineTable() {
        for (std::size_t i = 0; i <= kSize; ++i) {
            table_[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(kSize));
        }
    }
    // sin(2 pi phase), for a phase in [0, 1).
    float at(float phase) const {
        const float x = phase * static_cast<float>(kSize);
        const auto i = static_cast<std::size_t>(x);
        return table_[i] + (table_[i + 1] - table_[i]) * (x - static_cast<float>(i));
    }

private:
    std::array<float, kSize + 1> table_{};
};

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

class Oscillator {
public:
    explicit Oscillator(float hz, float rate = kRate) : step_(hz / rate) {}
    float next() {
        const float v = sineTable().at(phase_);
        phase_ += step_;
        phase_ -= std::floor(phase_);
        return v;
    }

private:
    float step_;
    float phase_ = 0.0f;
};

// synth::strike, sample by sample: a linear rise over `attack`, then an exponential fall.
class Strike {
public:
    Strike(float attack, float decay)
        : rise_(1.0f / std::max(attack * kRate, 1.0f)), fall_(std::exp(-1.0f / (decay * kRate))) {}
    float next() {
        const float v = level_;
        if (rising_) {
            level_ = std::min(1.0f, level_ + rise_);
            rising_ = level_ < 1.0f;
        } else {
            level_ *= fall_;
        }
        return v;
    }

private:
    float rise_;
    float fall_;
    float level_ = 0.0f;
    bool rising_ = true;
};

float hertz(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Adds a note into the loop at `start` seconds; what rings past the end comes in at the start.
void place(std::vector<float>& loop, const std::vector<float>& note, float start, float gain) {
    std::size_t at = static_cast<std::size_t>(start * kRate) % loop.size();
    for (std::size_t done = 0; done < note.size();) {
        const std::size_t run = std::min(note.size() - done, loop.size() - at);
        for (std::size_t i = 0; i < run; ++i) {
            loop[at + i] += note[done + i] * gain;
        }
        done += run;
        at = 0;  // round to the start
    }
}

std::vector<float> samples(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate));
}

std::vector<float> bassNote(float hz) {
    std::vector<float> out = samples(0.6f);
    Oscillator root(hz);
    Oscillator octave(2.0f * hz);
    Strike pluck(0.008f, 0.22f);
    for (float& s : out) {
        s = (root.next() + 0.3f * octave.next()) * pluck.next();
    }
    return out;
}

// A struck wooden bar: a fundamental and a quickly dying fourth partial.
std::vector<float> marimbaNote(float hz) {
    std::vector<float> out = samples(0.45f);
    Oscillator body(hz);
    Oscillator click(4.0f * hz);
    Strike ring(0.002f, 0.16f);
    Strike knock(0.001f, 0.03f);
    for (float& s : out) {
        s = body.next() * ring.next() + 0.35f * click.next() * knock.next();
    }
    return out;
}

// A soft, slightly detuned chord that swells over the bar and fades into the next. It holds
// nothing above a few hundred hertz, so it is worked out at a quarter of the rate and drawn out
// between the points.
std::vector<float> padChord(const Chord& chord, float seconds) {
    constexpr std::size_t kCoarse = 4;
    constexpr float kCoarseRate = kRate / static_cast<float>(kCoarse);
    std::vector<Oscillator> voices;
    for (int tone : chord.tones) {
        voices.emplace_back(hertz(tone), kCoarseRate);
        voices.emplace_back(hertz(tone) * 1.004f, kCoarseRate);
    }
    // The one-pole low-pass of synth::lowPass, its coefficient worked out once for the chord.
    const float smoothing = 1.0f - std::exp(-kTwoPi * 900.0f / kCoarseRate);
    const float length = seconds + 0.4f;
    std::vector<float> coarse(static_cast<std::size_t>(length * kCoarseRate) + 2);
    float state = 0.0f;
    for (std::size_t i = 0; i < coarse.size(); ++i) {
        const float t = static_cast<float>(i) / kCoarseRate;
        float sum = 0.0f;
        for (Oscillator& v : voices) {
            sum += v.next();
        }
        state += smoothing * (sum - state);
        coarse[i] =
            state * std::clamp(t / 0.3f, 0.0f, 1.0f) * std::clamp((length - t) / 0.5f, 0.0f, 1.0f);
    }
    std::vector<float> out = samples(length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = i / kCoarse;
        const float f = static_cast<float>(i % kCoarse) / static_cast<float>(kCoarse);
        out[i] = coarse[at] + (coarse[at + 1] - coarse[at]) * f;
    }
    return out;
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

// Each pitch (or chord) is rendered once and placed wherever the tune plays it again.
template <class Key, class Make>
const std::vector<float>& once(std::map<Key, std::vector<float>>& made, Key key, Make make) {
    auto it = made.find(key);
    if (it == made.end()) {
        it = made.emplace(key, make()).first;
    }
    return it->second;
}

std::vector<float> menuMusic() {
    const float bar = kBeat * kBeatsPerBar;
    const float eighth = kBeat / 2.0f;
    std::vector<float> loop(static_cast<std::size_t>(bar * kBars.size() * kRate), 0.0f);
    const std::vector<float> thump = kick();
    std::map<int, std::vector<float>> pads;
    std::map<int, std::vector<float>> basses;
    std::map<int, std::vector<float>> marimbas;
    std::map<int, std::vector<float>> shakers;
    constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 2, 3};  // 3: the root an octave up
    for (std::size_t b = 0; b < kBars.size(); ++b) {
        const Chord& chord = kBars[b];
        const float start = bar * static_cast<float>(b);
        place(loop, once(pads, chord.bass, [&] { return padChord(chord, bar); }), start, 0.05f);
        const std::vector<float>& bass =
            once(basses, chord.bass, [&] { return bassNote(hertz(chord.bass)); });
        for (float beat : {0.0f, 2.0f, 3.5f}) {
            place(loop, bass, start + beat * kBeat, 0.45f);
        }
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
            const int index = kArpeggio[step];
            const int midi =
                index < 3 ? chord.tones[static_cast<std::size_t>(index)] + 12 : chord.tones[0] + 24;
            const float accent = step % 2 == 0 ? 0.3f : 0.2f;
            place(loop, once(marimbas, midi, [&] { return marimbaNote(hertz(midi)); }),
                  start + eighth * static_cast<float>(step), accent);
            if (step % 2 == 1) {
                const int grain = static_cast<int>((b * 4 + step) % kShakerGrains);
                place(loop,
                      once(shakers, grain,
                           [&] { return shaker(static_cast<std::uint32_t>(grain * 16 + 1)); }),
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
