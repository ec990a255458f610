/*
 * Sorts whatever enters the trigger by its tag and hands it to one of four catch handlers, which
 * spawn effects, start the bite and remove the minimap marker. The shared state is the kill target
 * in GP->countEnemies: a person lowers it at once, a vehicle 3 s later in CountEnemiescall, and
 * CheckLevelSuccess follows to see whether the level is won. The final-kill camera is chosen
 * before the target is lowered.
 */
#include "levelplay/AutoAttack.hpp"

#include "levelplay/GamePlayz.hpp"
#include "levelplay/LevelSets.hpp"
#include "levelplay/Patrol.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/npc/Npc.hpp"

namespace levelplay {
namespace {

constexpr float kBite = 100.0f;
// Must stay below the removal delay: at 3 s the jet ski still exists for CountEnemiescall to
// switch its gravity on, and at 4 s it is removed.
constexpr double kVehicleCountDelay = 3.0;
constexpr double kVehicleRemoveDelay = 4.0;

}  // namespace

// Either lookup may find nothing, so anim and GP are tested before each use.
void AutoAttack::onStart() {
    engine::Object* predator = engine().findWithTag("Player");
    Player = predator != nullptr ? predator->ref() : engine::Ref<engine::Object>();
    anim =
        engine::refTo(predator != nullptr ? predator->getComponent<engine::Animator>() : nullptr);
    GP = engine::refTo(engine().findObjectOfType<GamePlayz>());
}

void AutoAttack::onTriggerEnter(engine::Collider& other) {
    engine::Object& prey = other.object();
    if (prey.compareTag("Respawn")) {
        catchPerson(prey);
    } else if (prey.compareTag("Noscore")) {
        eatUncounted(prey);
    } else if (prey.compareTag("JetSki")) {
        catchJetSki(prey);
    } else if (prey.compareTag("Bike")) {
        catchBike(prey);
    }
}

void AutoAttack::catchPerson(engine::Object& prey) {
    auto* person = prey.getComponent<npc::Npc>();
    // The dead test keeps a body that enters the volume again from being counted twice.
    if (person == nullptr || person->dead() || !GP) {
        return;
    }
    if (!isUncountedCatchLevel(GP->indexLevel)) {
        // The order matters: the camera check looks for a target of exactly 1, which the next line
        // turns into 0.
        startFinalKillCameraIfLast();
        --GP->countEnemies;
    }
    // May kill the person; the death hook then counts it before this returns.
    person->applyDamage(kBite, Player.get());
    spawnOn(BloodParticles, prey);
    startSequence(StartEating());
    minimap::removeMarkerOf(prey);
    // A caught person also refills the predator's health; uncounted prey and vehicles do not.
    if (auto* health = engine().findObjectOfType<PlayerHealth>()) {
        health->currentHealth = 100.0f;
    }
    // Tested again because the damage call above runs other code.
    if (GP) {
        GP->CheckLevelSuccess();
    }
}

// Leaves the kill target alone and does not ask for a level check.
void AutoAttack::eatUncounted(engine::Object& prey) {
    if (auto* person = prey.getComponent<npc::Npc>()) {
        person->applyDamage(kBite, Player.get());
    }
    spawnOn(BloodParticles, prey);
    startSequence(StartEating());
    minimap::removeMarkerOf(prey);
}

void AutoAttack::catchJetSki(engine::Object& jetSki) {
    startFinalKillCameraIfLast();
    startSequence(StartEating());
    if (auto* patrol = jetSki.getComponent<Patrol>()) {
        patrol->setEnabled(false);
    }
    spawnOn(ExplodeParticles, jetSki);
    spawnOn(FireParticles, jetSki);
    if (auto* box = jetSki.getComponent<engine::BoxCollider>()) {
        box->setEnabled(false);  // it cannot be caught twice
    }
    if (auto* body = jetSki.getComponent<engine::Rigidbody>()) {
        // Hands the body over to the physics; CountEnemiescall switches on its gravity 3 s later.
        body->isKinematic = false;
    }
    minimap::removeMarkerOf(jetSki);
    engine().remove(jetSki, kVehicleRemoveDelay);
    startSequence(CountEnemiescall(jetSki.ref()));
}

// The bike keeps its collider and its ride until it is removed, so it can be caught again.
void AutoAttack::catchBike(engine::Object& bike) {
    startFinalKillCameraIfLast();
    spawnOn(ExplodeParticles, bike);
    spawnOn(FireParticles, bike);
    startSequence(StartEating());
    minimap::removeMarkerOf(bike);
    engine().remove(bike, kVehicleRemoveDelay);
    // The empty reference skips the gravity step, so for a bike the sequence only counts.
    startSequence(CountEnemiescall({}));
}

// Call it while the current prey is still in the target: 1 then means that this catch is the last.
void AutoAttack::startFinalKillCameraIfLast() {
    if (GP && GP->countEnemies == 1) {
        startSequence(LerpCamAnim());
    }
}

void AutoAttack::spawnOn(const engine::Template& effect, engine::Object& prey) {
    // An effect left unset is skipped. The quaternion is the identity, as glm takes w first.
    if (effect) {
        engine().instantiate(effect, prey.transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                             &prey);
    }
}

// Hides the joystick for the 2 s of the bite. The animator is tested again after the wait, since
// it may be gone by then.
engine::Sequence AutoAttack::StartEating() {
    setActive(Joystick, false);
    if (anim) {
        anim->setBool("Attack", true);
    }
    co_await engine::waitSeconds(2.0);
    if (anim) {
        anim->setBool("Attack", false);
    }
    setActive(Joystick, true);
}

// When the last catch is a person, the win panel opens after 2 s, while this camera still runs;
// after a vehicle it opens at 3 + 2 = 5 s, when the main camera is back.
engine::Sequence AutoAttack::LerpCamAnim() {
    setActive(Maincam, false);
    setActive(LerpCam, true);
    co_await engine::waitSeconds(4.667);
    setActive(Maincam, true);
    setActive(LerpCam, false);
}

// Takes a reference that can be tested after the wait, because the vehicle may be gone by then.
engine::Sequence AutoAttack::CountEnemiescall(engine::Ref<engine::Object> vehicle) {
    co_await engine::waitSeconds(kVehicleCountDelay);
    if (vehicle) {
        if (auto* body = vehicle->getComponent<engine::Rigidbody>()) {
            body->useGravity = true;
        }
    }
    if (GP) {
        --GP->countEnemies;
        GP->CheckLevelSuccess();
    }
}

}  // namespace levelplay
