#pragma once

#include <span>

#include "platform/engine/audio/AudioPlayRecord.hpp"

namespace engine {

// Where the mixed sound goes: a sound device, or nowhere. The AudioSystem mixes every frame's
// samples as interleaved stereo floats and hands them over.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool open(int sampleRate, int channels) = 0;
    virtual void play(std::span<const float> interleaved) = 0;
    virtual void close() = 0;
    // Told whenever a sound starts; a device backend may ignore it.
    virtual void started(const AudioPlayRecord& /*record*/) {}
};

}  // namespace engine
