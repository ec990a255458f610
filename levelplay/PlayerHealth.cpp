#include "levelplay/PlayerHealth.hpp"

#include "levelplay/GamePlayz.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"

namespace levelplay {

void PlayerHealth::onStart() {
    currentHealth = startingHealth;
    if (!healthBar) {
        if (engine::Object* bar = engine().find("HealthBar")) {
            healthBar = engine::refTo(bar->getComponent<engine::Image>());
        }
    }
    refreshBar();
    GP = engine::refTo(engine().findObjectOfType<GamePlayz>());
    _audioSource = engine::refTo(object().getComponent<engine::AudioSource>());
}

void PlayerHealth::onUpdate() {
    const auto dt = static_cast<float>(engine().time().deltaTime());
    if (drains()) {
        currentHealth -= dt;  // one point per second, dead or alive
    }
    regenerate(dt);
    refreshBar();
    if (currentHealth <= 0.0f && !isDead) {
        die();
    }
}

void PlayerHealth::DamagePlayer(float damageTaken) {
    if (isDead) {
        return;
    }
    currentHealth -= damageTaken;
    playHitSound();
    if (currentHealth <= 0.0f) {
        die();
    }
}

// Only levels that show no attack button drain; a scene without the button never does.
bool PlayerHealth::drains() const {
    return GP && GP->AttackBtn && !isActive(GP->AttackBtn);
}

// The accumulator keeps growing while health is full or the predator is dead, so the first frame
// that may regenerate gains its point at once; the surplus above 1 is dropped.
void PlayerHealth::regenerate(float dt) {
    timer += dt * healthRegen;
    if (timer >= 1.0f && currentHealth < startingHealth && !isDead) {
        currentHealth += 1.0f;
        timer = 0.0f;
    }
}

void PlayerHealth::refreshBar() {
    if (healthBar) {
        healthBar->fillAmount = currentHealth / startingHealth;
    }
}

void PlayerHealth::playHitSound() {
    if (!useHitSounds || !_audioSource || hitSounds.empty()) {
        return;
    }
    const int pick = engine().random().range(0, static_cast<int>(hitSounds.size()));
    _audioSource->playOneShot(hitSounds[static_cast<std::size_t>(pick)]);
}

void PlayerHealth::die() {
    isDead = true;
    if (auto* anim = object().getComponent<engine::Animator>()) {
        anim->setTrigger("Dead");
    }
    if (!GP) {
        return;
    }
    GP->TagPlayer();
    if (isActive(GP->WinLevelUp)) {
        return;  // a death after the win opens no revive offer
    }
    setActive(GP->RevivePanel, true);
    setActive(GP->mobileInput, false);
    enableBehaviour(GP->map, false);
}

}  // namespace levelplay
