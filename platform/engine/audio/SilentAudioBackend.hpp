#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/audio/AudioBackend.hpp"

namespace engine {

// The headless backend: nothing is heard, but it keeps the time of what it was given and
// records the sounds that started, so that tests can check what played and when. Only the newest
// kMaxRecords are kept, so that a long headless run (the bot, the soak) does not grow.
class SilentAudioBackend : public AudioBackend {
public:
    bool open(int sampleRate, int channels) override;
    void play(std::span<const float> interleaved) override;
    void close() override { open_ = false; }
    static constexpr std::size_t kMaxRecords = 8192;

    void started(const AudioPlayRecord& record) override;

    const std::vector<AudioPlayRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    // Seconds of sound handed over since open.
    double playedSeconds() const;
    // The loudest sample of the last buffer, to tell silence from sound.
    float lastPeak() const;
    // The last buffer itself (interleaved), to check the mix sample by sample.
    std::span<const float> lastBuffer() const { return lastBuffer_; }
    bool isOpen() const { return open_; }

private:
    std::vector<AudioPlayRecord> records_;
    std::uint64_t frames_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::vector<float> lastBuffer_;
    bool open_ = false;
};

}  // namespace engine
