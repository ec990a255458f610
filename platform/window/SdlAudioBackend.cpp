#include "platform/window/SdlAudioBackend.hpp"

#include <SDL.h>

#include <vector>

namespace window {

SdlAudioBackend::~SdlAudioBackend() {
    close();
}

bool SdlAudioBackend::open(int sampleRate, int channels) {
    close();
    if (sampleRate <= 0 || channels <= 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = nullptr;  // queued from the game loop
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // Stopping a driver that found no device can take a tenth of a second (SDL's ALSA device
        // watcher only wakes that often), so that happens beside the window opening and the
        // first frame. SDL_AudioQuit touches SDL's audio state alone; SDL's count of its started
        // parts is kept on this thread, in settle.
        driverWithoutDevice_ = true;
        release_ = std::jthread([] { SDL_AudioQuit(); });
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void SdlAudioBackend::close() {
    settle();
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::settle() {
    if (!driverWithoutDevice_) {
        return;
    }
    release_.join();
    driverWithoutDevice_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the driver is gone already: this drops SDL's count
}

void SdlAudioBackend::play(std::span<const float> interleaved) {
    if (device_ == 0 || paused_ || interleaved.empty()) {
        return;
    }
    double queued = queuedSeconds();
    if (queued > kMaxQueuedSeconds) {
        SDL_ClearQueuedAudio(device_);
        queued = 0.0;
    }
    if (queued <= 0.0) {
        queueSilence(kLeadSeconds);  // room for the next frame to arrive before this one ends
    }
    SDL_QueueAudio(device_, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes()));
}

void SdlAudioBackend::setPaused(bool paused) {
    paused_ = paused;
    if (device_ == 0) {
        return;
    }
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    if (paused) {
        SDL_ClearQueuedAudio(device_);
    }
}

double SdlAudioBackend::queuedSeconds() const {
    if (device_ == 0) {
        return 0.0;
    }
    double bytesPerSecond = static_cast<double>(sampleRate_) * channels_ * sizeof(float);
    return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / bytesPerSecond;
}

void SdlAudioBackend::queueSilence(double seconds) {
    std::vector<float> silence(
        static_cast<std::size_t>(seconds * sampleRate_) * static_cast<std::size_t>(channels_),
        0.0f);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
}

}  // namespace window
