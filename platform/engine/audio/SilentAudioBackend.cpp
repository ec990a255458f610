#include "platform/engine/audio/SilentAudioBackend.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool SilentAudioBackend::open(int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0) {
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    frames_ = 0;
    open_ = true;
    // All the room the records and a slow frame's buffer (a quarter of a second) may take, now:
    // a long headless run must not allocate mid-game.
    records_.reserve(kMaxRecords);
    lastBuffer_.reserve(static_cast<std::size_t>(sampleRate / 4 * channels));
    return true;
}

void SilentAudioBackend::play(std::span<const float> interleaved) {
    if (!open_) {
        return;
    }
    frames_ += interleaved.size() / static_cast<std::size_t>(channels_);
    lastBuffer_.assign(interleaved.begin(), interleaved.end());
}

float SilentAudioBackend::lastPeak() const {
    float peak = 0.0f;
    for (float s : lastBuffer_) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

double SilentAudioBackend::playedSeconds() const {
    return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0;
}

void SilentAudioBackend::started(const AudioPlayRecord& record) {
    if (records_.size() >= kMaxRecords) {
        records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
    }
    records_.push_back(record);
}

}  // namespace engine
