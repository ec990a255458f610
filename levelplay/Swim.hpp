#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Animator;
class CharacterController;
class Object;
}  // namespace engine

namespace levelplay {

// Switches the predator into its swimming pose and shows the swim effect while it is in water
// (volumes tagged "SwimTrigger"); the effect being active is the in-water state.
class Swim : public engine::Behaviour {
public:
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Object> SwimParticles;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void setSwimming(bool swimming);
};

}  // namespace levelplay
