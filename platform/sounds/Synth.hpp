#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Building blocks of the synthesised effects. Everything is deterministic: a seed in, the same
// samples out.
namespace sounds::synth {

inline constexpr float kRate = 44100.0f;

// `seconds` of samples, each from the time t in seconds.
std::vector<float> render(float seconds, const std::function<float(float t)>& sample);

// White noise in [-1, 1] from a seeded generator; `state` moves on with each call.
float noise(std::uint32_t& state);

// A one-pole low-pass step: `state` follows `input` with the given cut-off frequency.
float lowPass(float input, float cutoffHz, float& state);

// Attack-then-exponential-decay envelope.
float strike(float t, float attack, float decay);

// Scales so that the loudest sample reaches `peak`.
void normalise(std::vector<float>& samples, float peak);

// Adds `other` into `samples` starting at `offsetSeconds`, scaled by `gain`.
void mixInto(std::vector<float>& samples, const std::vector<float>& other, float offsetSeconds,
             float gain);

// Makes the end run into the start: the last `seconds` fade into the first, and are cut off.
void makeLoop(std::vector<float>& samples, float seconds);

}  // namespace sounds::synth
