#pragma once

#include <glm/glm.hpp>

class btCollisionObject;

#include "platform/engine/physics/CollisionFlags.hpp"

namespace engine {

class BulletScene;
class CharacterController;
class PhysicsBody;

// One move of a character's upright capsule: first out of anything that has moved into it, then
// up (with the step height when walking), a slide along whatever it meets sideways, and down
// onto the ground. Hits keep a skin's distance
// so that the next move starts clear of the surface it rests on.
class CapsuleMover {
public:
    CapsuleMover(BulletScene& scene, const PhysicsBody& body, CharacterController& controller);

    CollisionFlags move(glm::vec3 motion);

private:
    struct Hit {
        bool hit = false;
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
    };

    Hit sweep(glm::vec3 from, glm::vec3 delta) const;
    void depenetrate(glm::vec3& centre) const;
    float rise(glm::vec3& centre, float upward, float step, CollisionFlags& flags) const;
    void slide(glm::vec3& centre, glm::vec3 horizontal, CollisionFlags& flags) const;
    void descend(glm::vec3& centre, float downward, CollisionFlags& flags) const;

    BulletScene& scene_;
    const PhysicsBody& body_;
    btCollisionObject& object_;
    CharacterController& controller_;
    float walkableNormalY_;
};

}  // namespace engine
