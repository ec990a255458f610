#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/engine/animation/AnimatorStateBehaviour.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioSource.hpp"

namespace levelplay {

// Sounds tied to an animation state (footfalls, a roar): it rides on a state of an animation
// controller, which calls it when the state is entered, on each update of the state and when the
// state is left.
class SoundBehavior : public engine::AnimatorStateBehaviour {
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> sounds;
    bool playOnEnter = true;
    bool playOnTime = false;
    float NormalizedTime = 0.5f;
    float pitch = 1.0f;
    float volume = 1.0f;
    // Found or added on the animated object when the state is entered.
    engine::Ref<engine::AudioSource> _audio;

    // `normalizedTime` is the state's play time over its clip length; it keeps growing across
    // the loops of a looping state.
    void onStateEnter(engine::Animator& animator, float normalizedTime) override;
    void onStateUpdate(engine::Animator& animator, float normalizedTime) override;
    void onStateExit(engine::Animator& animator, float normalizedTime) override;

    // One of `sounds`, picked at random, with this state's pitch and volume.
    virtual void PlaySound();
};

}  // namespace levelplay
