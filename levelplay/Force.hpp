#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace levelplay {

class GamePlayz;

// Shoves the loose props the predator runs into along its facing: crates ("Moveables"), fence
// parts ("Fence") and balls ("Ball"). Crates and fence parts stop taking pushes 2 s after contact.
class Force : public engine::Behaviour {
public:
    engine::Ref<engine::Object> player;
    engine::Ref<GamePlayz> gplay;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

private:
    engine::Sequence pushOnEntry(engine::Ref<engine::Collider> prop);
    void push(engine::Rigidbody* body, float lift, float strength) const;
    glm::vec3 pushVector(float lift, float strength) const;
};

}  // namespace levelplay
