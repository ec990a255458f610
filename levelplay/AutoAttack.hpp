#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Template.hpp"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace levelplay {

class GamePlayz;

// The predator's catching volume: prey entering it is bitten and eaten, vehicles blow up, and
// every counted catch lowers the level's kill target.
class AutoAttack : public engine::Behaviour {
public:
    engine::Ref<engine::Object> DeathPoint;
    engine::Ref<engine::Object> Player;
    engine::Template BloodParticles;
    engine::Template ExplodeParticles;
    engine::Template FireParticles;
    engine::Ref<engine::Object> Maincam;
    engine::Ref<engine::Object> LerpCam;
    engine::Ref<engine::Object> Joystick;
    engine::Ref<engine::Animator> anim;
    engine::Ref<GamePlayz> GP;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void catchPerson(engine::Object& prey);
    void eatUncounted(engine::Object& prey);
    void catchJetSki(engine::Object& jetSki);
    void catchBike(engine::Object& bike);
    void startFinalKillCameraIfLast();
    void spawnOn(const engine::Template& effect, engine::Object& prey);

    engine::Sequence StartEating();
    engine::Sequence LerpCamAnim();
    engine::Sequence CountEnemiescall(engine::Ref<engine::Object> vehicle);
};

}  // namespace levelplay
