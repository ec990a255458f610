/*
 * Plays a random clip on the animated object when its state is entered, once a set point in the
 * state has passed, or both. onStateEnter finds or adds the AudioSource that the later callbacks
 * rely on.
 */
#include "levelplay/small/SoundBehavior.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"

namespace levelplay {

void SoundBehavior::onStateEnter(engine::Animator& animator, float /*normalizedTime*/) {
    engine::Object& owner = animator.object();
    auto* source = owner.getComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = &owner.addComponent<engine::AudioSource>();
    }
    _audio = engine::refTo(source);
    _audio->spatialBlend = 1.0f;
    if (playOnEnter && _audio) {
        PlaySound();
    }
}

void SoundBehavior::onStateUpdate(engine::Animator& /*animator*/, float normalizedTime) {
    // The time stays above the threshold once past it, so isPlaying is what prevents a restart on
    // every update; when a clip ends in the same state, another one starts.
    if (playOnTime && _audio && normalizedTime > NormalizedTime && !_audio->isPlaying()) {
        PlaySound();
    }
}

void SoundBehavior::onStateExit(engine::Animator& /*animator*/, float /*normalizedTime*/) {}

void SoundBehavior::PlaySound() {
    // The empty test also guards the random pick, which needs at least one clip to index.
    if (!_audio || sounds.empty() || !_audio->enabled()) {
        return;
    }
    engine::AudioSource& source = *_audio;
    int pick = source.engine().random().range(0, static_cast<int>(sounds.size()));
    source.clip = sounds[static_cast<std::size_t>(pick)];
    source.pitch = pitch;
    source.volume = volume;
    source.play();
}

}  // namespace levelplay
