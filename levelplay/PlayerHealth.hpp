#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/audio/AudioClip.hpp"

namespace engine {
class AudioSource;
class Image;
class Object;
}  // namespace engine

namespace levelplay {

class GamePlayz;

// The predator's health: the bar, the drain on levels without the attack button, the slow
// regeneration, the hits the NPCs deal and the death that opens the revive offer.
class PlayerHealth : public engine::Behaviour {
public:
    engine::Ref<engine::Object> LowHpInstruction;
    float startingHealth = 100.0f;
    float currentHealth = 0.0f;
    engine::Ref<engine::Image> healthBar;
    float healthRegen = 1.5f;
    bool useHitSounds = false;
    bool destroyPlayerOnDeath = false;
    int hitSoundSize = 0;
    std::vector<std::shared_ptr<const engine::AudioClip>> hitSounds;
    std::vector<bool> foldOutListHit;
    engine::Ref<engine::Object> DeathBody;
    bool isDead = false;
    engine::Ref<engine::AudioSource> _audioSource;
    float timer = 0.0f;
    engine::Ref<GamePlayz> GP;

    void DamagePlayer(float damageTaken);

    void onStart() override;
    void onUpdate() override;

private:
    bool drains() const;
    void regenerate(float dt);
    void refreshBar();
    void playHitSound();
    void die();
};

}  // namespace levelplay
