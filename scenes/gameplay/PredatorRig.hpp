#pragma once

#include "platform/engine/Engine.hpp"
#include "scenes/gameplay/EffectTemplates.hpp"

namespace levelplay {
class AutoAttack;
class PlayerHealth;
}  // namespace levelplay

namespace scenes::gameplay {

// The predator and the objects that travel with it.
struct PredatorRig {
    engine::Object* predator = nullptr;
    engine::Object* catchZone = nullptr;  // the trigger volume that catches prey and shoves props
    engine::Object* attackPoint = nullptr;
    engine::Object* swimEffect = nullptr;
    levelplay::PlayerHealth* health = nullptr;
    levelplay::AutoAttack* catcher = nullptr;

    // The crocodile-like predator tagged "Player": collision capsule, motor steered relative to
    // `camera`, animation, health, attack, swimming and its catching volume in front of the jaws.
    static PredatorRig build(engine::Engine& engine, const EffectTemplates& effects,
                             engine::Object& camera);
};

}  // namespace scenes::gameplay
