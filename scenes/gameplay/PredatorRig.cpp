/*
 * Assembles the player's predator from engine objects and components and wires them together. The
 * body, movement, animation, health and attack sit on the predator itself, while the attack point,
 * swim effect and catch zone are child objects that move with it. The model is built first because
 * later steps depend on its parts. The returned rig holds plain pointers to the pieces and owns
 * none of them.
 */
#include "scenes/gameplay/PredatorRig.hpp"

#include "levelplay/AutoAttack.hpp"
#include "levelplay/Force.hpp"
#include "levelplay/PlayerAttack.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/PlayerMecanimAnimationC.hpp"
#include "levelplay/Swim.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/render/BlobShadow.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/motor/CharacterMotor.hpp"
#include "scenes/gameplay/AnimatorControllers.hpp"
#include "scenes/gameplay/EatingPose.hpp"
#include "scenes/gameplay/LevelSounds.hpp"
#include "scenes/gameplay/SceneKit.hpp"
#include "scenes/models/Creatures.hpp"

namespace scenes::gameplay {
PredatorRig PredatorRig::build(engine::Engine& engine, const EffectTemplates& effects,
                               engine::Object& camera) {
    PredatorRig rig;
    engine::Object& predator = engine.createObject("Predator");
    rig.predator = &predator;
    predator.setTag("Player");
    // The body first: the level re-skins the first skinned renderer under the predator.
    models::buildPredator(predator);
    // Copied now, while the model's parts are the only children built here; taken later, the list
    // would also hold the attack point, foam and catch zone, and EatingPose would be given those
    // as body parts.
    const std::vector<engine::Transform*> modelParts = predator.transform().children();

    auto& capsule = predator.addComponent<engine::CharacterController>();
    capsule.radius = 0.6f;
    capsule.height = 1.6f;
    // Half the height of 1.6, which puts the capsule's bottom at the predator's origin.
    capsule.center = glm::vec3(0.0f, 0.8f, 0.0f);
    auto& animator = predator.addComponent<engine::Animator>();
    animator.controller = predatorController();
    auto& pose = predator.addComponent<EatingPose>();
    pose.animator = engine::refTo(&animator);
    pose.parts = modelParts;
    predator.addComponent<engine::AudioSource>();
    predator.addComponent<engine::BlobShadow>().radius = 1.7f;

    auto& animation = predator.addComponent<levelplay::PlayerMecanimAnimationC>();
    auto& motor = predator.addComponent<motor::CharacterMotor>();
    motor.cameraRef = camera.ref();
    // Reads a static flag, so nothing is captured and the value is shared by every instance of the
    // animation class.
    motor.isRunning = [] { return levelplay::PlayerMecanimAnimationC::isRunning; };
    // Holds a checked reference instead of a raw pointer, so a roll is skipped when the animation
    // component is no longer there.
    motor.onDodgeRoll = [driver = engine::refTo(&animation)](const std::string& state) {
        if (driver) {
            driver->AttackAnimation(state);
        }
    };

    auto& health = predator.addComponent<levelplay::PlayerHealth>();
    health.startingHealth = 100.0f;
    health.useHitSounds = true;
    health.hitSounds = {LevelSounds::get().hit};
    rig.health = &health;

    engine::Object& attackPoint = engine.createObject("AttackPoint", &predator);
    // A child of the predator, so this offset turns with the body: 0.8 up and 0.9 ahead.
    attackPoint.transform().setLocalPosition(glm::vec3(0.0f, 0.8f, 0.9f));
    rig.attackPoint = &attackPoint;
    auto& attack = predator.addComponent<levelplay::PlayerAttack>();
    attack.attackPoint = attackPoint.ref();
    attack.attackTemplate = effects.attackProjectile;
    attack.HitTags = {"Enemy", "Wolf", "Respawn"};
    attack.useAttackSound = true;
    attack.attackSounds = {LevelSounds::get().bite};

    // A ring of foam on the water round the swimming body, lying at the water's surface.
    engine::Object& swimEffect = addShape(engine, &predator, "SwimParticles", engine::Mesh::plane(),
                                          glm::vec3(0.0f, 0.38f, 0.2f), glm::vec3(3.2f, 1.0f, 4.6f),
                                          glm::vec4(0.95f, 0.97f, 1.0f, 0.8f), "Foam");
    // A source of its own on the foam object, apart from the one on the predator, so the splash
    // follows the foam being switched on.
    auto& splash = swimEffect.addComponent<engine::AudioSource>();
    splash.clip = LevelSounds::get().splash;
    splash.playOnAwake = true;  // the effect shows as the predator goes in: a splash
    swimEffect.setActive(false);
    rig.swimEffect = &swimEffect;
    predator.addComponent<levelplay::Swim>().SwimParticles = swimEffect.ref();

    engine::Object& zone = engine.createObject("CatchZone", &predator);
    auto& volume = zone.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // With the centre below, the box reaches from 0.7 to 3.1 ahead of the origin, from 0 to 1.8 in
    // height and 1.3 to either side.
    volume.size = glm::vec3(2.6f, 1.8f, 2.4f);
    volume.center = glm::vec3(0.0f, 0.9f, 1.9f);
    rig.catchZone = &zone;
    auto& catcher = zone.addComponent<levelplay::AutoAttack>();
    catcher.BloodParticles = effects.blood;
    catcher.ExplodeParticles = effects.explosion;
    catcher.FireParticles = effects.fire;
    rig.catcher = &catcher;
    // Sits on the same object as AutoAttack, so both work with the one trigger box.
    zone.addComponent<levelplay::Force>();
    return rig;
}

}  // namespace scenes::gameplay
