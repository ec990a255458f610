#pragma once

#include "platform/engine/Template.hpp"

namespace scenes::gameplay {

// Short-lived effects and the predator's attack projectile, copied into the level at run time.
// The catch's burst is the ground's colour: sand on the beach, dust in the village.
struct EffectTemplates {
    engine::Template blood;
    engine::Template explosion;
    engine::Template fire;
    engine::Template spark;
    engine::Template attackProjectile;

    static EffectTemplates make(bool beach = true);
};

}  // namespace scenes::gameplay
