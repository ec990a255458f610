#pragma once

#include "platform/engine/Template.hpp"

namespace scenes::gameplay {

// Short-lived effects and the predator's attack projectile, copied into the level at run time.
struct EffectTemplates {
    engine::Template blood;
    engine::Template explosion;
    engine::Template fire;
    engine::Template spark;
    engine::Template attackProjectile;

    static EffectTemplates make();
};

}  // namespace scenes::gameplay
