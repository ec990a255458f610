#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levelplay/AttackHit.hpp"
#include "levelplay/AttackType.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/audio/AudioClip.hpp"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace levelplay {

// The predator's attack: on key K (the on-screen attack button) it plays the attack pose, locks
// the motor for a moment and spawns the attack projectile from the attack point.
class PlayerAttack : public engine::Behaviour {
public:
    static inline engine::Ref<PlayerAttack> ins;

    engine::Template bloodEffect;
    bool useBloodEffect = false;
    bool useHitEffect = false;
    engine::Template hitOtherEffect;
    AttackType attackType = AttackType::Raycast;
    // Where the projectile leaves, with its rotation: an object that moves with the predator.
    engine::Ref<engine::Object> attackPoint;
    engine::Template attackTemplate;
    float attackDistance = 4.0f;
    float attackDelay = 0.7f;
    bool isStopToAttack = true;
    float attackTime = 1.0f;
    bool useImpactSounds = true;
    bool useImpactOtherSounds = true;
    int damageMultiplier = 0;
    bool calculatedHit = false;
    AttackHit hit;
    float timer = 0.0f;
    float attackTimer = 0.0f;
    engine::Ref<engine::AudioSource> _audioSource;
    bool audioDisabled = false;
    float attackSoundTimer = 0.0f;
    bool useAttackSound = false;
    int attackSoundSize = 0;
    std::vector<std::shared_ptr<const engine::AudioClip>> attackSounds;
    std::vector<bool> foldOutListAttack;
    int impactSoundSize = 0;
    std::vector<std::shared_ptr<const engine::AudioClip>> impactSounds;
    std::vector<bool> foldOutList;
    int impactOtherSoundSize = 0;
    std::vector<std::shared_ptr<const engine::AudioClip>> impactOtherSounds;
    std::vector<bool> foldOutListOther;
    std::vector<std::string> HitTags;
    int MinDamage = 25;
    int MaxDamage = 50;
    // The level's on-screen attack button (scene reference, may be absent). The attack belongs to
    // the levels that show it: while the scene gives one, key K attacks only while it is shown,
    // so the desktop's K does nothing where a phone has no button to press.
    engine::Ref<engine::Object> attackButton;

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;

private:
    bool attackButtonShown() const;
    engine::Sequence movementLock(float duration);
    engine::Sequence attackSequence();
    void setAttackPose(bool attacking);
    void spawnProjectile();
    void playAttackSound();
};

}  // namespace levelplay
