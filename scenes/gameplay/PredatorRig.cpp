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
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/motor/CharacterMotor.hpp"
#include "scenes/gameplay/AnimatorControllers.hpp"
#include "scenes/gameplay/LevelSounds.hpp"
#include "scenes/gameplay/SceneKit.hpp"

namespace scenes::gameplay {
namespace {

constexpr glm::vec4 kScales{0.3f, 0.5f, 0.25f, 1.0f};
constexpr glm::vec4 kBelly{0.75f, 0.7f, 0.45f, 1.0f};

void addLook(engine::Engine& engine, engine::Object& predator) {
    engine::Object& body = engine.createObject("Body", &predator);
    body.transform().setLocalPosition(glm::vec3(0.0f, 0.55f, 0.0f));
    body.transform().setLocalScale(glm::vec3(1.1f, 0.7f, 2.6f));
    auto& skin = body.addComponent<engine::SkinnedMeshRenderer>();
    skin.mesh = engine::Mesh::box();
    skin.material.color = kScales;
    addShape(engine, &predator, "Snout", engine::Mesh::box(), glm::vec3(0.0f, 0.55f, 1.9f),
             glm::vec3(0.7f, 0.4f, 1.3f), kScales);
    addShape(engine, &predator, "Jaw", engine::Mesh::box(), glm::vec3(0.0f, 0.3f, 1.8f),
             glm::vec3(0.65f, 0.15f, 1.1f), kBelly);
    addShape(engine, &predator, "Tail", engine::Mesh::box(), glm::vec3(0.0f, 0.45f, -2.2f),
             glm::vec3(0.6f, 0.4f, 1.9f), kScales);
    addShape(engine, &predator, "Tail tip", engine::Mesh::box(), glm::vec3(0.0f, 0.4f, -3.5f),
             glm::vec3(0.3f, 0.25f, 1.0f), kScales);
    for (float side : {-1.0f, 1.0f}) {
        for (float along : {-0.8f, 0.8f}) {
            addShape(engine, &predator, "Leg", engine::Mesh::box(),
                     glm::vec3(side * 0.7f, 0.2f, along), glm::vec3(0.3f, 0.4f, 0.35f), kScales);
        }
        addShape(engine, &predator, "Eye", engine::Mesh::sphere(6),
                 glm::vec3(side * 0.25f, 0.85f, 1.5f), glm::vec3(0.18f),
                 glm::vec4(0.95f, 0.85f, 0.1f, 1.0f));
    }
}

}  // namespace

PredatorRig PredatorRig::build(engine::Engine& engine, const EffectTemplates& effects,
                               engine::Object& camera) {
    PredatorRig rig;
    engine::Object& predator = engine.createObject("Predator");
    rig.predator = &predator;
    predator.setTag("Player");
    addLook(engine, predator);

    auto& capsule = predator.addComponent<engine::CharacterController>();
    capsule.radius = 0.6f;
    capsule.height = 1.6f;
    capsule.center = glm::vec3(0.0f, 0.8f, 0.0f);
    predator.addComponent<engine::Animator>().controller = predatorController();
    predator.addComponent<engine::AudioSource>();

    auto& animation = predator.addComponent<levelplay::PlayerMecanimAnimationC>();
    auto& motor = predator.addComponent<motor::CharacterMotor>();
    motor.cameraRef = camera.ref();
    motor.isRunning = [] { return levelplay::PlayerMecanimAnimationC::isRunning; };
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
    attackPoint.transform().setLocalPosition(glm::vec3(0.0f, 0.8f, 0.9f));
    rig.attackPoint = &attackPoint;
    auto& attack = predator.addComponent<levelplay::PlayerAttack>();
    attack.attackPoint = attackPoint.ref();
    attack.attackTemplate = effects.attackProjectile;
    attack.HitTags = {"Enemy", "Wolf", "Respawn"};
    attack.useAttackSound = true;
    attack.attackSounds = {LevelSounds::get().bite};

    engine::Object& swimEffect = addShape(engine, &predator, "SwimParticles", engine::Mesh::plane(),
                                          glm::vec3(0.0f, 0.6f, 0.0f), glm::vec3(3.0f, 1.0f, 5.0f),
                                          glm::vec4(0.9f, 0.95f, 1.0f, 0.6f));
    swimEffect.setActive(false);
    rig.swimEffect = &swimEffect;
    predator.addComponent<levelplay::Swim>().SwimParticles = swimEffect.ref();

    engine::Object& zone = engine.createObject("CatchZone", &predator);
    auto& volume = zone.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = glm::vec3(2.6f, 1.8f, 2.4f);
    volume.center = glm::vec3(0.0f, 0.9f, 1.9f);
    rig.catchZone = &zone;
    auto& catcher = zone.addComponent<levelplay::AutoAttack>();
    catcher.BloodParticles = effects.blood;
    catcher.ExplodeParticles = effects.explosion;
    catcher.FireParticles = effects.fire;
    rig.catcher = &catcher;
    zone.addComponent<levelplay::Force>();
    return rig;
}

}  // namespace scenes::gameplay
