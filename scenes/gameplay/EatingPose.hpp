#pragma once

#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace scenes::gameplay {

// The predator's grab and chomp: while its animator is in the "Attack" state (eating and the
// spit attack both raise it) the model lunges forward and its head snaps up and down a few times
// a second, easing back to rest when the state ends. It moves only the model's parts, never the
// predator itself, so the rules of movement and catching are untouched.
class EatingPose : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    // The model's parts, children of the predator at rest where it stands.
    std::vector<engine::Transform*> parts;

    static constexpr float kLunge = 0.35f;        // metres forward
    static constexpr float kChompDegrees = 8.0f;  // how far the head lifts
    static constexpr float kChompsPerSecond = 3.0f;

    void onUpdate() override;

private:
    float weight_ = 0.0f;
};

}  // namespace scenes::gameplay
