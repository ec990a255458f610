/*
 * Synthesises the named sounds and hands them out as audio clips. Each name maps to a recipe in
 * one table, which also says whether the sound loops; a recipe renders samples from oscillators,
 * noise and envelopes, then scales them to its own peak. Lookups by name go through that table,
 * and get adds a locked cache on top of generate. Oscillator phases, filter states and noise seeds
 * live outside the per-sample functions and carry over from one sample to the next, so samples
 * must be rendered in time order.
 */
#include "platform/sounds/SoundEffects.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>

#include "platform/sounds/MenuMusic.hpp"
#include "platform/sounds/Synth.hpp"

namespace sounds {
namespace {

using synth::kRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Jaws closing: two crunches of dark noise over a low thump.
std::vector<float> bite() {
    // A fixed seed makes each rendering identical. The order of the noise draws matters as well,
    // since they share this state.
    std::uint32_t seed = 101u;
    float dark = 0.0f;
    float phase = 0.0f;
    auto out = synth::render(0.38f, [&](float t) {
        // The second crunch starts at 0.12 s; strike gives 0 for negative times, so it is silent
        // until then.
        float crunch =
            synth::strike(t, 0.003f, 0.035f) + 0.8f * synth::strike(t - 0.12f, 0.003f, 0.05f);
        float grit = synth::lowPass(synth::noise(seed), 1800.0f, dark) * crunch * 2.5f;
        // The phase is summed step by step because the frequency changes, here from 95 Hz to about
        // 80 Hz at the end. Computing sin(2 pi f(t) t) instead would bend the pitch further than
        // f(t) says.
        phase += kTwoPi * (95.0f - 40.0f * t) / kRate;
        return grit + 0.6f * std::sin(phase) * synth::strike(t, 0.004f, 0.08f);
    });
    synth::normalise(out, 0.9f);
    return out;
}

// A blow landing on the predator: a falling thump with a click on top, then its pained growl, so
// a hit is heard as the predator getting hurt rather than as any knock.
std::vector<float> hit() {
    std::uint32_t seed = 202u;
    float phase = 0.0f;
    float growlPhase = 0.0f;
    float rough = 0.0f;
    auto out = synth::render(0.45f, [&](float t) {
        // Starts at 170 Hz and settles towards 60 Hz.
        phase += kTwoPi * (60.0f + 110.0f * std::exp(-t * 25.0f)) / kRate;
        float thump = std::sin(phase) * synth::strike(t, 0.002f, 0.07f);
        float click = synth::noise(seed) * synth::strike(t, 0.0005f, 0.006f);
        // A buzzing tone falling from 210 to 120 Hz, with a little grit in it.
        const float wobble = 1.0f + 0.04f * std::sin(kTwoPi * 18.0f * t);
        growlPhase += kTwoPi * (120.0f + 90.0f * std::exp(-t * 6.0f)) * wobble / kRate;
        float buzz = std::sin(growlPhase) + 0.5f * std::sin(2.0f * growlPhase) +
                     0.3f * std::sin(3.0f * growlPhase);
        float grit = synth::lowPass(synth::noise(seed), 900.0f, rough);
        float growl = (0.8f * buzz + grit) * synth::strike(t - 0.04f, 0.03f, 0.14f);
        return thump + 0.5f * click + 0.35f * (t > 0.04f ? growl : 0.0f);
    });
    synth::normalise(out, 0.9f);
    return out;
}

// Something big entering the water: a rush of noise that darkens as it falls away, then drops.
std::vector<float> splash() {
    std::uint32_t seed = 303u;
    float body = 0.0f;
    auto out = synth::render(1.0f, [&](float t) {
        // The cut-off falls from 5300 Hz to about 550 Hz at the end of the second.
        float cutoff = 5000.0f * std::exp(-t * 3.0f) + 300.0f;
        return synth::lowPass(synth::noise(seed), cutoff, body) * synth::strike(t, 0.03f, 0.25f) *
               3.0f;
    });
    for (int d = 0; d < 7; ++d) {
        // Multiplying by 5 modulo 7 visits each of the seven pitches once in a scattered order:
        // 900, 2150, 1650, 1150, 2400, 1900 and 1400 Hz, so the drops do not run up a scale.
        float pitch = 900.0f + 250.0f * static_cast<float>((d * 5) % 7);
        float phase = 0.0f;
        auto drop = synth::render(0.06f, [&](float t) {
            phase += kTwoPi * pitch * (1.0f + t * 8.0f) / kRate;
            return std::sin(phase) * synth::strike(t, 0.002f, 0.015f);
        });
        // Drops start every 0.09 s from 0.25 s to 0.79 s, so the last one ends at 0.85 s, inside
        // the one-second rush.
        synth::mixInto(out, drop, 0.25f + 0.09f * static_cast<float>(d), 0.35f);
    }
    synth::normalise(out, 0.85f);
    return out;
}

// A blast: a deep boom under rumbling brown noise with crackles in its tail.
std::vector<float> explosion() {
    std::uint32_t seed = 404u;
    float rumble = 0.0f;
    float brown = 0.0f;
    float phase = 0.0f;
    auto out = synth::render(1.8f, [&](float t) {
        // Summing noise gives the deep rumble; the factor 0.995 pulls the sum back towards zero
        // and the clamp bounds it, so it cannot drift away.
        brown = std::clamp(brown + synth::noise(seed) * 0.08f, -1.0f, 1.0f) * 0.995f;
        float low = synth::lowPass(brown, 400.0f, rumble) * 4.0f;
        phase += kTwoPi * (38.0f + 40.0f * std::exp(-t * 6.0f)) / kRate;
        float boom = std::sin(phase) * synth::strike(t, 0.005f, 0.35f);
        // The noise is even over [-1, 1], so about 0.75% of samples pass, some 330 a second. The
        // value comes from a second draw and can have either sign; strike keeps the crackles
        // silent for the first 0.1 s.
        float crackle = synth::noise(seed) > 0.985f
                            ? synth::noise(seed) * synth::strike(t - 0.1f, 0.0f, 0.5f)
                            : 0.0f;
        return (low + boom) * synth::strike(t, 0.004f, 0.55f) + 0.6f * crackle;
    });
    synth::normalise(out, 0.95f);
    return out;
}

// A frightened "aaah": a voiced tone whose pitch jumps up and sags, shaped by the formants of an
// open vowel, with a nervous vibrato.
std::vector<float> scream(float basePitch, std::uint32_t seed) {
    // Each row holds a centre in Hz, a half-width in Hz and a gain. At 890 Hz, one half-width
    // above the first centre, d is 1 and that row adds half its gain, 0.5.
    const float formants[][3] = {
        {800.0f, 90.0f, 1.0f}, {1250.0f, 110.0f, 0.6f}, {2600.0f, 160.0f, 0.25f}};
    auto vowel = [&formants](float hz) {
        float gain = 0.0f;
        for (const auto& f : formants) {
            float d = (hz - f[0]) / f[1];
            gain += f[2] / (1.0f + d * d);
        }
        return gain;
    };
    float phase = 0.0f;
    float breath = 0.0f;
    auto out = synth::render(0.9f, [&](float t) {
        float contour = 1.0f + 0.35f * std::sin(std::min(t / 0.9f, 1.0f) * 3.0f);
        float f0 = basePitch * contour * (1.0f + 0.03f * std::sin(kTwoPi * 7.0f * t));
        phase += kTwoPi * f0 / kRate;
        float voice = 0.0f;
        // Adds the harmonics below 5000 Hz: at 230 Hz that is 21 of them, at 480 Hz only 10. Whole
        // multiples of one phase keep them locked to the fundamental as it moves. The pitch must
        // be positive, or this loop would not end.
        for (int k = 1; k * f0 < 5000.0f; ++k) {
            voice += vowel(static_cast<float>(k) * f0) * std::sin(phase * static_cast<float>(k)) /
                     std::sqrt(static_cast<float>(k));
        }
        float air = synth::lowPass(synth::noise(seed), 3000.0f, breath) * 0.15f;
        // Fades in over 0.05 s and out over the last 0.25 s, so the cry starts and ends without a
        // click.
        float envelope = std::min(1.0f, t / 0.05f) * std::min(1.0f, (0.9f - t) / 0.25f);
        return (voice + air) * envelope;
    });
    synth::normalise(out, 0.8f);
    return out;
}

// A short, soft tick for UI presses.
std::vector<float> click() {
    float phase = 0.0f;
    auto out = synth::render(0.04f, [&](float t) {
        phase += kTwoPi * 1800.0f / kRate;
        return std::sin(phase) * synth::strike(t, 0.001f, 0.006f);
    });
    synth::normalise(out, 0.6f);
    return out;
}

// Surf: waves of filtered noise swelling and breaking on a slow cycle, over a breeze.
std::vector<float> beach() {
    std::uint32_t seed = 505u;
    float surf = 0.0f;
    float wind = 0.0f;
    // makeLoop cuts off 0.5 s, leaving 8 s, exactly two of the 4 s swells. Change the length, the
    // overlap and the cycle together, or the surf will jump at the seam.
    constexpr float kLength = 8.5f;
    auto out = synth::render(kLength, [&](float t) {
        float swell =
            std::pow(std::sin(std::numbers::pi_v<float> * std::fmod(t, 4.0f) / 4.0f), 3.0f);
        float cutoff = 400.0f + 1600.0f * swell;
        float waves = synth::lowPass(synth::noise(seed), cutoff, surf) * (0.2f + swell);
        float breeze = synth::lowPass(synth::noise(seed), 250.0f, wind) * 0.8f;
        return waves * 2.0f + breeze;
    });
    synth::makeLoop(out, 0.5f);
    synth::normalise(out, 0.5f);
    return out;
}

// The jungle: a bed of leaves, insects buzzing in pulses and a few bird calls.
std::vector<float> jungle() {
    std::uint32_t seed = 606u;
    float leaves = 0.0f;
    float insect = 0.0f;
    constexpr float kLength = 8.5f;
    auto out = synth::render(kLength, [&](float t) {
        float bed = synth::lowPass(synth::noise(seed), 600.0f, leaves) * 0.6f;
        insect += kTwoPi * 4200.0f / kRate;
        // Dropping the negative half and raising to the fourth power leaves 11 short, separate
        // bursts a second.
        float pulse = std::pow(std::max(0.0f, std::sin(kTwoPi * 11.0f * t)), 4.0f);
        float chirr =
            std::sin(insect) * pulse * 0.12f * (0.6f + 0.4f * std::sin(kTwoPi * 0.25f * t));
        return bed + chirr;
    });
    // Start time in seconds and pitch in Hz. The calls lie between 0.7 s and 7.12 s, clear of the
    // first and last half second that makeLoop blends.
    const float calls[][2] = {
        {0.7f, 2400.0f}, {2.9f, 1900.0f}, {3.2f, 2100.0f}, {5.6f, 2700.0f}, {6.9f, 2300.0f}};
    for (const auto& call : calls) {
        float phase = 0.0f;
        auto bird = synth::render(0.22f, [&](float t) {
            float hz = call[1] * (1.0f + 0.4f * std::sin(kTwoPi * 9.0f * t));
            phase += kTwoPi * hz / kRate;
            // Half a sine wave as the envelope brings the call to zero at both ends.
            return std::sin(phase) * std::sin(std::numbers::pi_v<float> * t / 0.22f);
        });
        synth::mixInto(out, bird, call[0], 0.35f);
    }
    // The loop is made before scaling, so that the peak is measured on the samples that are kept.
    synth::makeLoop(out, 0.5f);
    synth::normalise(out, 0.5f);
    return out;
}

struct Recipe {
    std::string_view name;
    std::function<std::vector<float>()> make;
    bool loops = false;
};

// Built on first use and unchanged afterwards, so the pointers that find returns into it stay
// valid.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = {
        {"Bite", bite},
        {"Hit", hit},
        {"Splash", splash},
        {"Explosion", explosion},
        {"ScreamMale", [] { return scream(230.0f, 707u); }},
        {"ScreamFemale", [] { return scream(480.0f, 808u); }},
        {"ButtonClick", click},
        {"BeachAmbience", beach, true},
        {"JungleAmbience", jungle, true},
        {"MenuMusic", menuMusic, true},
    };
    return table;
}

const Recipe* find(std::string_view name) {
    const auto& table = recipes();
    auto it = std::ranges::find(table, name, &Recipe::name);
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

// Renders anew on each call and takes no lock; an unknown name gives null.
std::shared_ptr<const engine::AudioClip> SoundEffects::generate(std::string_view name) {
    const Recipe* recipe = find(name);
    if (recipe == nullptr) {
        return nullptr;
    }
    return engine::AudioClip::fromSamples(std::string(name), recipe->make());
}

std::shared_ptr<const engine::AudioClip> SoundEffects::get(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> made;
    // Held during the rendering too, so two threads asking for one new sound do not both make it.
    // Requests for other sounds wait meanwhile.
    std::scoped_lock lock(mutex);
    if (auto it = made.find(name); it != made.end()) {
        return it->second;
    }
    auto clip = generate(name);
    // Unknown names are not stored, so asking for them does not grow the map.
    if (clip) {
        made.emplace(std::string(name), clip);
    }
    return clip;
}

std::vector<std::string> SoundEffects::names() {
    std::vector<std::string> all;
    for (const Recipe& r : recipes()) {
        all.emplace_back(r.name);
    }
    return all;
}

bool SoundEffects::loops(std::string_view name) {
    const Recipe* recipe = find(name);
    return recipe != nullptr && recipe->loops;
}

}  // namespace sounds
