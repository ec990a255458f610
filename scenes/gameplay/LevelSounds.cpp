/*
 * Looks up the effects by name on first use and keeps one table for later callers.
 */
#include "scenes/gameplay/LevelSounds.hpp"

#include "platform/sounds/SoundEffects.hpp"

namespace scenes::gameplay {

const LevelSounds& LevelSounds::get() {
    using sounds::SoundEffects;
    // Filled by position: the order must follow the fields, whose equal types would let a swap
    // compile.
    static const LevelSounds sounds{
        SoundEffects::get("Hit"),           SoundEffects::get("Bite"),
        SoundEffects::get("ScreamMale"),    SoundEffects::get("ScreamFemale"),
        SoundEffects::get("Splash"),        SoundEffects::get("Explosion"),
        SoundEffects::get("BeachAmbience"), SoundEffects::get("JungleAmbience"),
    };
    return sounds;
}

}  // namespace scenes::gameplay
