#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Template.hpp"

namespace engine {
class Object;
}

namespace npc {

class Npc;

// A fighter's shot: flies straight at `velocity` and, on contact with its target (its trigger
// sphere touching one of the target's colliders, or coming within `hitRadius` of the target's
// aim point), deals one hit through the game's hit hook and disappears. A shot that hits nothing
// disappears after `lifetime` seconds.
class NpcProjectile : public engine::Behaviour {
public:
    engine::Ref<Npc> shooter;
    engine::Ref<engine::Object> target;
    glm::vec3 velocity{0.0f};
    float lifetime = 4.0f;
    float hitRadius = 0.6f;
    float aimHeight = 1.0f;

    // A small glowing sphere with a trigger collider and this behaviour.
    static engine::Template makeTemplate(float radius = 0.2f);
    // The shot fighters fire when they have no template of their own.
    static const engine::Template& defaultTemplate();
    // Gives an object a trigger sphere (when it has no collider) and this behaviour.
    static NpcProjectile& equip(engine::Object& shot, float radius = 0.2f);

    bool spent() const { return spent_; }

    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void hit();
    bool touches(glm::vec3 from, glm::vec3 to) const;

    float age_ = 0.0f;
    bool spent_ = false;
};

}  // namespace npc
