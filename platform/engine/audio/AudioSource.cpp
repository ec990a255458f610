#include "platform/engine/audio/AudioSource.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/audio/AudioSystem.hpp"

namespace engine {

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) {
        return;
    }
    main_ = Voice{clip, 0.0, 1.0f};
    mainPlaying_ = true;
    if (joinSystem()) {
        system_->noteStarted(*this, *clip, volume, false);
    }
}

void AudioSource::stop() {
    mainPlaying_ = false;
    main_.clip.reset();
    shots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot || !isActiveAndEnabled()) {
        return;
    }
    if (joinSystem()) {
        system_->noteStarted(*this, *shot, volume * volumeScale, true);
    }
    shots_.push_back(Voice{std::move(shot), 0.0, volumeScale});
}

bool AudioSource::isPlaying() const {
    return mainPlaying_ || !shots_.empty();
}

float AudioSource::time() const {
    return mainPlaying_ ? static_cast<float>(main_.position / AudioClip::kSampleRate) : 0.0f;
}

void AudioSource::onEnable() {
    // Room for a few overlapping one-shots made now, while the scene comes to life, so that a
    // crowd's first screams in play do not go to the heap.
    shots_.reserve(kReservedShots);
    joinSystem();
    if (playOnAwake) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
    if (system_ != nullptr) {
        system_->removeSource(*this);
    }
}

// A source started while its scene is still being built plays before its onEnable; it joins the
// mixer then.
bool AudioSource::joinSystem() {
    if (system_ == nullptr) {
        if (auto* system = engine().services().find<AudioSystem>()) {
            system->add(*this);
        }
    }
    return system_ != nullptr;
}

AudioSource::~AudioSource() {
    if (system_ != nullptr) {
        system_->removeSource(*this);
    }
}

}  // namespace engine
