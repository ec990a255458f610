#pragma once

#include <string>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Animator;
class CharacterController;
class Object;
}  // namespace engine

namespace levelplay {

// Feeds the joystick into the predator's animation while it is on the ground and not attacking,
// toggles running on key R, plays the jump and offers small animation operations to the motor
// kit and the scene's events.
class PlayerMecanimAnimationC : public engine::Behaviour {
public:
    // The shared running flag; the motor kit reads it to choose its speed.
    static inline bool isRunning = false;

    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> mainModel;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> controller;
    std::string moveHorizontalState = "horizontal";
    std::string moveVerticalState = "vertical";
    std::string jumpState = "jump";
    std::string hurtState = "hurt";
    std::string attackState = "Attack";
    bool attacking = false;
    bool flinch = false;

    void RunOrWalk();
    void setIsRunning(bool value);
    void AttackAnimation(const std::string& anim);
    void MagicAttack(int skillId);
    void AttackAnimationCombo(int c);
    void PlayAnim(const std::string& anim);
    void SetWeaponType(int val, const std::string& idle);
    void Hurt();

    void onStart() override;
    void onUpdate() override;

private:
    engine::Animator* animatorNow() const { return animator.get(); }
    engine::Sequence hurtSequence();
};

}  // namespace levelplay
