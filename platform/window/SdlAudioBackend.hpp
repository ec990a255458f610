#pragma once

#include <cstdint>
#include <span>
#include <thread>

#include "platform/engine/audio/AudioBackend.hpp"

namespace window {

// The engine's mixed sound played on SDL's default audio device. Each frame's samples are queued
// behind a short lead of silence; when the queue runs far ahead of the game (a stall) what is
// behind is dropped, so the sound never lags the picture by more than a fraction of a second.
class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr double kLeadSeconds = 0.05;
    static constexpr double kMaxQueuedSeconds = 0.25;

    SdlAudioBackend() = default;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    // False (and the game plays silently) when there is no sound device.
    bool open(int sampleRate, int channels) override;
    void play(std::span<const float> interleaved) override;
    void close() override;

    // The game went to the background: the device stops and what was queued is dropped.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    bool isOpen() const { return device_ != 0; }
    double queuedSeconds() const;

private:
    void queueSilence(double seconds);
    // After an open that found no device: waits until the driver that open stopped in the
    // background is gone.
    void settle();

    std::jthread release_;
    bool driverWithoutDevice_ = false;
    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    bool paused_ = false;
};

}  // namespace window
