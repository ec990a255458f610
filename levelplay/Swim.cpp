/*
 * Turns trigger contacts with tagged volumes into a swim state held by the effect object's active
 * flag, which setSwimming changes together with the Animator's bool.
 */
#include "levelplay/Swim.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/physics/Collider.hpp"

namespace levelplay {

void Swim::onStart() {
    anim = engine::refTo(object().getComponent<engine::Animator>());
}

void Swim::onTriggerEnter(engine::Collider& other) {
    // Testing the effect first means that entering a second volume while already swimming changes
    // nothing.
    if (other.object().compareTag("SwimTrigger") && SwimParticles && !SwimParticles->activeSelf()) {
        setSwimming(true);
    }
}

// Leaving any water volume ends the swim, even inside an overlapping one.
void Swim::onTriggerExit(engine::Collider& other) {
    if (other.object().compareTag("SwimTrigger") && SwimParticles && SwimParticles->activeSelf()) {
        setSwimming(false);
    }
}

void Swim::setSwimming(bool swimming) {
    engine().log().info("Swimming");
    if (anim) {
        anim->setBool("Swiming", swimming);
    }
    // Not tested for null here: both callers have already done so.
    SwimParticles->setActive(swimming);
}

}  // namespace levelplay
