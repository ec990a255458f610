/*
 * Drives an Animator from keyboard and axis input and from calls made by other code. onStart fills
 * the references the scene left empty, onUpdate feeds movement, the run toggle and the jump, and
 * the remaining methods set a parameter or play a state on request. The Animator is fetched
 * through animatorNow and tested for null at the point of use, so without one nothing is animated.
 * The running flag is static and so shared by all instances; RunOrWalk and setIsRunning also copy
 * it into the Animator.
 */
#include "levelplay/PlayerMecanimAnimationC.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/physics/CharacterController.hpp"

namespace levelplay {

void PlayerMecanimAnimationC::onStart() {
    if (!player) {
        player = object().ref();
    }
    // Must be settled before the Animator look-up below, which reads it from this model.
    if (!mainModel) {
        mainModel = object().ref();
    }
    if (!animator) {
        animator = engine::refTo(mainModel->getComponent<engine::Animator>());
    }
    controller = engine::refTo(player->getComponent<engine::CharacterController>());
    // The flag is static and outlives this object, so a run left on earlier would otherwise carry
    // over.
    isRunning = false;
}

void PlayerMecanimAnimationC::onUpdate() {
    engine::Input& input = engine().input();
    engine::Animator* a = animatorNow();
    const bool grounded = controller && controller->isGrounded();
    // In the air or during an attack the two floats are not written, so they keep their last
    // values.
    if (a != nullptr && grounded && !a->getBool("Attack")) {
        a->setFloat(moveHorizontalState, input.axis("Horizontal"));
        a->setFloat(moveVerticalState, input.axis("Vertical"));
    }
    if (input.keyDown(engine::Key::R)) {
        RunOrWalk();
    }
    if (input.buttonDown("Jump") && a != nullptr) {
        a->play(jumpState);
    }
}

void PlayerMecanimAnimationC::RunOrWalk() {
    isRunning = !isRunning;
    if (engine::Animator* a = animatorNow()) {
        a->setBool("isRunning", isRunning);
    }
}

void PlayerMecanimAnimationC::setIsRunning(bool value) {
    isRunning = value;
    // Covers a call that arrives before onStart has looked the Animator up.
    if (!animator && mainModel) {
        animator = engine::refTo(mainModel->getComponent<engine::Animator>());
    }
    if (engine::Animator* a = animatorNow()) {
        a->setBool("isRunning", value);
    }
}

void PlayerMecanimAnimationC::AttackAnimation(const std::string& anim) {
    if (engine::Animator* a = animatorNow()) {
        a->setBool(jumpState, false);
        a->play(anim);
    }
}

void PlayerMecanimAnimationC::MagicAttack(int skillId) {
    if (engine::Animator* a = animatorNow()) {
        a->setBool(skillId != 0 ? "attack2" : "attack1", true);
    }
}

void PlayerMecanimAnimationC::AttackAnimationCombo(int c) {
    if (engine::Animator* a = animatorNow()) {
        // Odd steps take attack2 and even ones attack1: 3 % 2 is 1, 4 % 2 is 0. Testing against 0
        // also works for negative odd numbers, whose remainder is -1.
        a->setBool(c % 2 != 0 ? "attack2" : "attack1", true);
    }
}

void PlayerMecanimAnimationC::PlayAnim(const std::string& anim) {
    if (engine::Animator* a = animatorNow()) {
        a->play(anim);
    }
}

void PlayerMecanimAnimationC::SetWeaponType(int val, const std::string& idle) {
    if (engine::Animator* a = animatorNow()) {
        a->setInt("weaponType", val);
        a->play(idle);
    }
}

void PlayerMecanimAnimationC::Hurt() {
    startSequence(hurtSequence());
}

engine::Sequence PlayerMecanimAnimationC::hurtSequence() {
    if (engine::Animator* a = animatorNow()) {
        a->setBool(hurtState, true);
    }
    co_await engine::waitSeconds(0.25);
    // Fetched again because the pointer from before the wait may no longer be valid.
    if (engine::Animator* a = animatorNow()) {
        a->setBool(hurtState, false);
    }
}

}  // namespace levelplay
