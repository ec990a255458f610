#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Template.hpp"

namespace levelplay {

// The attack projectile: flies straight on and hurts each NPC it enters whose tag is one of the
// predator's hit tags, then disappears at the end of the frame of its first hit.
class ApplyDamage : public engine::Behaviour {
public:
    engine::Template hitOtherEffect;
    float Speed = 20.0f;
    glm::vec3 relativeDirection{0.0f, 0.0f, 1.0f};

    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace levelplay
