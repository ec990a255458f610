/*
 * Turns a key press into a timed attack made of two sequences running side by side: one holds the
 * motor, the other drives the pose, the projectile and the sound. calculatedHit marks an attack
 * under way: onFixedUpdate sets it and attackSequence clears it as its last step. While it is set,
 * no new attack starts and the cooldown stands still.
 */
#include "levelplay/PlayerAttack.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/motor/CharacterMotor.hpp"

namespace levelplay {

void PlayerAttack::onCreate() {
    ins = engine::refTo(this);
}

void PlayerAttack::onStart() {
    _audioSource = engine::refTo(object().getComponent<engine::AudioSource>());
    if (!_audioSource) {
        audioDisabled = true;
    }
    attackTimer = 2.0f;  // the first attack is ready at once
}

// The key edge belongs to the frame, the test to the fixed step: a frame without a step cannot
// attack, and of two steps in one frame the second sees the attack under way.
void PlayerAttack::onFixedUpdate() {
    // The cooldown counts only between attacks. With the default attackTime of 1, the 0.9 second
    // sequence comes first, so attacks start about 1.9 seconds apart at the closest.
    if (!calculatedHit) {
        attackTimer += static_cast<float>(engine().time().fixedDeltaTime());
    }
    if (engine().input().keyDown(engine::Key::K) && attackTimer >= attackTime && !calculatedHit &&
        attackButtonShown()) {
        calculatedHit = true;
        if (isStopToAttack) {
            startSequence(movementLock(attackTime));
        }
        startSequence(attackSequence());
        attackTimer = 0.0f;
    }
}

bool PlayerAttack::attackButtonShown() const {
    return !attackButton || attackButton->activeInHierarchy();
}

engine::Sequence PlayerAttack::movementLock(float duration) {
    auto* motor = object().getComponent<motor::CharacterMotor>();
    if (motor != nullptr) {
        motor->canControl = false;
    }
    // With the default attackTime the lock lasts 1.25 seconds, outliving the attack pose but
    // ending before another attack can start.
    co_await engine::waitSeconds(duration + 0.25);
    // Looked up again because the motor may have gone during the wait, which would leave the
    // earlier pointer dangling.
    if (auto* again = object().getComponent<motor::CharacterMotor>()) {
        again->canControl = true;
    }
}

engine::Sequence PlayerAttack::attackSequence() {
    setAttackPose(true);
    co_await engine::waitSeconds(0.4);
    // The attack point is read now, 0.4 seconds into the pose, so the projectile leaves from where
    // the predator is at this moment, not from where the key was pressed.
    spawnProjectile();
    co_await engine::waitSeconds(0.5);
    setAttackPose(false);
    playAttackSound();
    calculatedHit = false;
}

void PlayerAttack::setAttackPose(bool attacking) {
    if (auto* anim = object().getComponent<engine::Animator>()) {
        anim->setBool("Attack", attacking);
    }
}

void PlayerAttack::spawnProjectile() {
    if (!attackTemplate || !attackPoint) {
        return;
    }
    const engine::Transform& from = attackPoint->transform();
    engine().instantiate(attackTemplate, from.position(), from.rotation());
}

void PlayerAttack::playAttackSound() {
    if (!useAttackSound || !_audioSource || attackSounds.empty()) {
        return;
    }
    // The upper bound must be exclusive, since the result is used directly as an index.
    const int pick = engine().random().range(0, static_cast<int>(attackSounds.size()));
    _audioSource->playOneShot(attackSounds[static_cast<std::size_t>(pick)]);
    attackSoundTimer = 0.0f;
}

}  // namespace levelplay
