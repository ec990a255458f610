/*
 * Checks generated sound clips by measuring their samples instead of comparing them with
 * recordings. Small helpers turn samples into a peak, a crossing rate or the strength of one
 * frequency, and the tests set limits on those numbers or compare clips with each other. Clips are
 * mostly fetched by name through get, while generate is called twice to check that its samples
 * repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sounds/SoundEffects.hpp"

namespace {

using sounds::SoundEffects;

float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) {
        p = std::max(p, std::abs(v));
    }
    return p;
}

// Sign changes per second: a rough pitch.
float crossingsPerSecond(const std::vector<float>& s) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        // Zero counts as positive, so a run of silence adds no crossings. A plain wave crosses
        // twice per cycle, which makes the result about twice its frequency.
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    }
    return static_cast<float>(crossings) /
           (static_cast<float>(s.size()) / engine::AudioClip::kSampleRate);
}

// The strength of one frequency over a stretch of samples (Goertzel's filter).
double strengthAt(const std::vector<float>& s, std::size_t from, std::size_t count, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / engine::AudioClip::kSampleRate;
    double prev = 0.0;
    double prev2 = 0.0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i) {
        // Each step feeds back the last two outputs, so energy near hz builds up while other
        // frequencies largely cancel out.
        const double now = s[i] + 2.0 * std::cos(w) * prev - prev2;
        prev2 = prev;
        prev = now;
    }
    // This is a squared magnitude that grows with the number of samples, so compare results only
    // over stretches of equal length.
    return prev * prev + prev2 * prev2 - 2.0 * std::cos(w) * prev * prev2;
}

struct EffectCase {
    const char* name;
    float minSeconds;
    float maxSeconds;
};

TEST(SoundEffects, EveryEffectIsAnAudibleClipOfItsLength) {
    const EffectCase cases[] = {
        {"Bite", 0.2f, 0.6f},
        {"Hit", 0.1f, 0.5f},
        {"Splash", 0.5f, 1.5f},
        {"Explosion", 1.0f, 2.5f},
        {"ScreamMale", 0.5f, 1.5f},
        {"ScreamFemale", 0.5f, 1.5f},
        {"ButtonClick", 0.01f, 0.1f},
        {"BeachAmbience", 4.0f, 12.0f},
        {"JungleAmbience", 4.0f, 12.0f},
        {"MenuMusic", 15.0f, 30.0f},
    };
    // Ties the table to the list of names: an effect added without a row here fails the test.
    ASSERT_EQ(SoundEffects::names().size(), std::size(cases));
    for (const EffectCase& c : cases) {
        auto clip = SoundEffects::get(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->name, c.name);
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        float p = peak(clip->samples);
        EXPECT_GT(p, 0.3f) << c.name;
        EXPECT_LE(p, 1.0f) << c.name;
        double mean = 0.0;
        for (float s : clip->samples) {
            mean += s;
        }
        // A mean away from zero is a constant offset, which uses up headroom and can be heard as a
        // click at the start or end.
        EXPECT_LT(std::abs(mean / static_cast<double>(clip->samples.size())), 0.05)
            << c.name << " sits off centre";
    }
}

TEST(SoundEffects, ClipsAreMadeOnceAndTheSameEveryTime) {
    // get is compared by pointer, which shows that the clip is kept and shared; generate below is
    // compared by its samples.
    EXPECT_EQ(SoundEffects::get("Bite"), SoundEffects::get("Bite"));
    EXPECT_EQ(SoundEffects::generate("Splash")->samples, SoundEffects::generate("Splash")->samples);
    EXPECT_EQ(SoundEffects::get("Roar"), nullptr);
    EXPECT_FALSE(SoundEffects::loops("Roar"));
}

TEST(SoundEffects, AmbiencesAndTheMenuTuneLoopWithoutAClick) {
    for (const char* name : {"BeachAmbience", "JungleAmbience", "MenuMusic"}) {
        EXPECT_TRUE(SoundEffects::loops(name));
        // The reference is used after the pointer returned by get has gone, so the clip has to be
        // kept alive elsewhere.
        const std::vector<float>& s = SoundEffects::get(name)->samples;
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        // On repeat, the last sample is followed by the first. That jump may be no larger than the
        // biggest step already inside the clip, so the seam doesn't stand out.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
    }
    EXPECT_FALSE(SoundEffects::loops("Bite"));
}

TEST(SoundEffects, HitsStrikeAtOnceAndVoicesAndBlastsSoundTheirPart) {
    for (const char* name : {"Bite", "Hit", "ButtonClick", "Explosion"}) {
        const std::vector<float>& s = SoundEffects::get(name)->samples;
        // The projection compares absolute values, so a negative peak counts as loudest too.
        auto loudest =
            std::ranges::max_element(s, {}, [](float v) { return std::abs(v); }) - s.begin();
        EXPECT_LT(static_cast<float>(loudest) / engine::AudioClip::kSampleRate, 0.2f) << name;
    }
    EXPECT_GT(crossingsPerSecond(SoundEffects::get("ScreamFemale")->samples),
              crossingsPerSecond(SoundEffects::get("ScreamMale")->samples));
    EXPECT_LT(crossingsPerSecond(SoundEffects::get("Explosion")->samples),
              crossingsPerSecond(SoundEffects::get("Splash")->samples));
}

TEST(SoundEffects, AHitOnThePredatorGrowlsAfterItsThump) {
    // Past the thump, the hit still sounds: the predator's growl, a tone and not a click's tail.
    const std::vector<float>& s = SoundEffects::get("Hit")->samples;
    const auto rate = static_cast<std::size_t>(engine::AudioClip::kSampleRate);
    double energy = 0.0;
    int crossings = 0;
    // Covers 0.1 s to 0.3 s. Starting past zero also keeps s[i - 1] in range.
    for (std::size_t i = rate / 10; i < rate * 3 / 10 && i < s.size(); ++i) {
        energy += static_cast<double>(s[i]) * s[i];
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    }
    // Divides by the full 0.2 s window even if the clip ends sooner, so a growl that is cut short
    // lowers the result.
    const double rms = std::sqrt(energy / static_cast<double>(rate / 5));
    EXPECT_GT(rms, 0.08) << "heard after the blow";
    // In 0.2 s a steady 60 Hz wave gives 2 * 60 * 0.2 = 24 crossings. More than 120 needs an
    // average of about 300 Hz, so a leftover thump can't pass.
    EXPECT_GT(crossings, 2 * 60) << "a voice, above the thump's 60 Hz";
}

}  // namespace

namespace {

// The tune's bass walks A, F, C, G: each bar sounds its own root more than the others'.
TEST(SoundEffects, TheMenuTuneChangesChordEveryBar) {
    const std::vector<float>& tune = SoundEffects::get("MenuMusic")->samples;
    const double roots[] = {110.0, 87.31, 130.81, 98.0};  // A2, F2, C3, G2
    // Four beats at 96 a minute last 4 * 60 / 96 = 2.5 s, turned here into samples.
    const auto bar = static_cast<std::size_t>(4 * 60.0 / 96.0 * engine::AudioClip::kSampleRate);
    for (std::size_t b = 0; b < std::size(roots); ++b) {
        SCOPED_TRACE(b);
        const double own = strengthAt(tune, b * bar, bar, roots[b]);
        for (std::size_t other = 0; other < std::size(roots); ++other) {
            if (other != b) {
                // Both strengths cover the same bar, so they can be compared. They are squared, so
                // a factor of 2 means about 1.4 times the amplitude.
                EXPECT_GT(own, 2.0 * strengthAt(tune, b * bar, bar, roots[other])) << other;
            }
        }
    }
}

}  // namespace
