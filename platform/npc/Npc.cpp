/*
 * Drives an NPC as a small state machine on two clocks. Each update advances the attack timer and,
 * while attacking, aims and strikes; at the slower think interval the NPC checks its target, looks
 * for the player and chooses between wandering, fleeing, pursuing and attacking. Movement goes
 * through moveTo and stopMoving, which keep destination_ and moving_ in step with the navigation
 * agent, while setState keeps the animator's walking and running flags in step with state_. Damage
 * may end all this at once through die, after which updates do nothing.
 */
#include "platform/npc/Npc.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/navigation/NavMesh.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/npc/NpcHooks.hpp"
#include "platform/npc/NpcProjectile.hpp"
#include "platform/npc/NpcRegistry.hpp"

namespace npc {

namespace {

// A fighter stays on the attack until its target steps this much beyond attackRange.
constexpr float kAttackHysteresis = 1.2f;
// A pursuit re-plans only when the target has moved this far from the last destination.
constexpr float kRepathDistance = 1.0f;

// Ignores height, so a target straight overhead is at distance 0.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec2 d{a.x - b.x, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// A positive angle turns +Z towards +X: (0, 0, 1) turned by a quarter circle gives (1, 0, 0).
glm::vec3 rotateAboutUp(glm::vec3 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

}  // namespace

void Npc::setTarget(engine::Object* target) {
    currentTarget = target != nullptr ? target->ref() : engine::Ref<engine::Object>();
}

void Npc::clearTarget() {
    currentTarget = {};
}

void Npc::applyDamage(float amount, engine::Object* attacker) {
    // The dying_ test keeps a death hook that deals damage to this same NPC from starting the
    // death routine again.
    if (dead_ || dying_ || !std::isfinite(amount) || amount <= 0.0f) {
        return;
    }
    health -= amount;
    lastAttacker = attacker != nullptr ? attacker->ref() : engine::Ref<engine::Object>();
    // An inactive NPC still loses health but does not die here; with health already at or below 0,
    // the next accepted hit while it is active runs the death routine.
    if (health <= 0.0f && object().activeInHierarchy()) {
        die();
    }
}

void Npc::onCreate() {
    home_ = position();
    // Each NPC thinks on its own phase so that a crowd's path requests spread over frames.
    thinkTimer_ = engine().random().rangeFloat(0.0f, std::max(thinkInterval, 0.0f));
}

void Npc::onEnable() {
    NpcRegistry::of(engine()).add(*this);
}

void Npc::onDisable() {
    if (registry_ != nullptr) {
        registry_->removeNpc(*this);
    }
}

// Covers an NPC destroyed while registry_ is still set, so the registry is told before the object
// goes away.
Npc::~Npc() {
    if (registry_ != nullptr) {
        registry_->removeNpc(*this);
    }
}

void Npc::onUpdate() {
    if (dead_) {
        return;
    }
    const float dt = static_cast<float>(engine().time().deltaTime());
    // Runs in every state, so time spent chasing counts towards the next strike. Adding a frame's
    // time to the initial float maximum leaves it there.
    attackTimer_ += dt;
    if (state_ == NpcState::Attacking) {
        if (engine::Object* target = currentTarget.get(); target != nullptr && targetValid()) {
            attack(*target);
        } else {
            // Dropping an invalid target here ends the attack in this frame instead of at the next
            // think.
            clearTarget();
            setState(NpcState::Idle);
        }
    }
    thinkTimer_ -= dt;
    if (thinkTimer_ <= 0.0f) {
        // Carries the overshoot into the next interval: at -0.02 with an interval of 0.25 the
        // timer restarts at 0.23. After a long frame the clamp to 0 allows one think in the next
        // update, not a burst to catch up.
        thinkTimer_ = std::max(thinkTimer_ + thinkInterval, 0.0f);
        think();
    }
}

void Npc::think() {
    // Pauses are counted in whole think intervals, not in measured frame time.
    const float elapsed = std::max(thinkInterval, 0.0f);
    // Clearing comes before acquiring, so a replacement can be found in the same think.
    if (currentTarget && !targetValid()) {
        clearTarget();
    }
    if (!currentTarget) {
        acquireTarget();
    }
    if (kind == NpcKind::Bystander) {
        thinkBystander(elapsed);
    } else {
        thinkFighter(elapsed);
    }
}

void Npc::acquireTarget() {
    engine::Object* player = NpcRegistry::of(engine()).player();
    // The second test keeps an NPC that is itself the registered player from targeting itself.
    if (player == nullptr || player == &object()) {
        return;
    }
    const float range = kind == NpcKind::Bystander ? fleeRange : sightRange;
    if (flatDistance(player->transform().position(), position()) <= range) {
        currentTarget = player->ref();
    }
}

// The player counts as long as it exists, is active and still carries the player's tag: the
// level hides it from the NPCs by changing its tag.
bool Npc::targetValid() const {
    const engine::Object* target = currentTarget.get();
    return target != nullptr && target->activeInHierarchy() &&
           target->compareTag(NpcRegistry::kPlayerTag);
}

void Npc::thinkBystander(float elapsed) {
    const engine::Object* threat = currentTarget.get();
    if (threat != nullptr &&
        flatDistance(threat->transform().position(), position()) > fleeRange * kGiveUpFactor) {
        clearTarget();  // got away
        threat = nullptr;
    }
    if (threat != nullptr) {
        flee(*threat);
    } else {
        wander(elapsed);
    }
}

// Decides when an attack begins; leaving one for a pursuit is up to attack(), which runs each
// frame. With the default ranges a fighter attacks within 2, keeps attacking out to 2.4, pursues
// beyond that and gives up past 30.
void Npc::thinkFighter(float elapsed) {
    const engine::Object* target = currentTarget.get();
    if (target == nullptr) {
        wander(elapsed);
        return;
    }
    const float d = flatDistance(target->transform().position(), position());
    if (d > sightRange * kGiveUpFactor) {
        clearTarget();
        wander(elapsed);
    } else if (d <= attackRange) {
        if (state_ != NpcState::Attacking) {
            stopMoving();
            setState(NpcState::Attacking);
        }
    } else if (state_ != NpcState::Attacking) {
        pursue(*target);
    }
}

// Called once per think, and each call takes one step: leave a flight, chase or attack, wait for
// arrival, or count down the pause and pick a new point. With a pause of 1 and an interval of
// 0.25, the fourth idle think chooses the destination.
void Npc::wander(float elapsed) {
    if (state_ == NpcState::Fleeing || state_ == NpcState::Pursuing ||
        state_ == NpcState::Attacking) {
        stopMoving();
        setState(NpcState::Idle);
        pauseTimer_ = wanderPauseMin;
        return;
    }
    if (state_ == NpcState::Wandering) {
        if (!arrived()) {
            return;
        }
        stopMoving();
        setState(NpcState::Idle);
        // The inner maximum keeps the range valid when wanderPauseMax is set below wanderPauseMin.
        pauseTimer_ =
            engine().random().rangeFloat(wanderPauseMin, std::max(wanderPauseMin, wanderPauseMax));
        return;
    }
    pauseTimer_ -= elapsed;
    if (pauseTimer_ > 0.0f) {
        return;
    }
    auto* mesh = engine().services().find<engine::NavMesh>();
    // The pause has already run out, so the search is repeated at each think until the mesh is
    // ready.
    if (mesh == nullptr || !mesh->ready()) {
        return;
    }
    if (auto point = mesh->randomPointAround(home_, wanderRadius, engine().random())) {
        moveTo(*point, walkSpeed);
        setState(NpcState::Wandering);
    } else {
        pauseTimer_ = wanderPauseMin;  // nowhere to go from here; look again later
    }
}

// Runs directly away from the threat; where the mesh ends (water, a wall) it tries directions
// turned further and further aside.
void Npc::flee(const engine::Object& threat) {
    glm::vec3 away = position() - threat.transform().position();
    away.y = 0.0f;
    const float length = glm::length(away);
    // Standing on the same spot as the threat gives no direction to normalise, so the NPC runs the
    // way it faces.
    away = length > 1e-4f ? away / length : transform().forward();
    if (state_ == NpcState::Fleeing && !arrived()) {
        glm::vec3 toDestination = destination_ - position();
        toDestination.y = 0.0f;
        const float left = glm::length(toDestination);
        // Above 0.5 means within 60 degrees of straight away. Keeping such a leg avoids a new path
        // request at each think.
        if (left > 1e-4f && glm::dot(toDestination / left, away) > 0.5f) {
            return;  // still running the right way
        }
    }
    auto* mesh = engine().services().find<engine::NavMesh>();
    for (float turn : kFleeTurns) {
        const glm::vec3 goal = position() + rotateAboutUp(away, turn) * fleeDistance;
        std::optional<glm::vec3> onMesh = mesh != nullptr && mesh->ready()
                                              ? mesh->closestPoint(goal, fleeDistance * 0.5f)
                                              : std::nullopt;
        // Rejects mesh points that would barely move the NPC. With a fleeDistance of 12, each goal
        // lies 12 away, the mesh is searched within 6 of it, and the result must be more than 3
        // from here. If no turn passes, state and destination stay as they were.
        if (onMesh && flatDistance(*onMesh, position()) > fleeDistance * 0.25f) {
            moveTo(*onMesh, runSpeed);
            setState(NpcState::Fleeing);
            return;
        }
    }
}

void Npc::pursue(const engine::Object& target) {
    const glm::vec3 goal = target.transform().position();
    // destination_ may be left over from wandering or fleeing, so it is compared only when already
    // pursuing.
    if (state_ != NpcState::Pursuing || glm::distance(goal, destination_) > kRepathDistance) {
        moveTo(goal, runSpeed);
    }
    setState(NpcState::Pursuing);
}

void Npc::attack(engine::Object& target) {
    const glm::vec3 at = target.transform().position();
    if (flatDistance(at, position()) > attackRange * kAttackHysteresis) {
        pursue(target);
        return;
    }
    faceTowards(at);
    if (attackTimer_ >= attackDamageInterval) {
        // Restarting from 0 instead of subtracting the interval means stored-up time gives one
        // strike, not several in a row.
        attackTimer_ = 0.0f;
        if (usesProjectile) {
            shoot(target);
        } else {
            strike(target);
        }
    }
}

// Plays the animation and reports the hit; the target's health is not touched here, so without an
// onHit hook the strike has no effect on it.
void Npc::strike(engine::Object& target) {
    if (engine::Animator* a = animator()) {
        a->setTrigger(attackTrigger);
    }
    NpcHooks* hooks = NpcRegistry::of(engine()).hooks();
    if (hooks != nullptr && hooks->onHit) {
        engine().guarded("npc hit hook", [&] { hooks->onHit(*this, target); });
    }
}

void Npc::shoot(engine::Object& target) {
    if (engine::Animator* a = animator()) {
        a->setTrigger(attackTrigger);
    }
    // The offset turns with the NPC, so the muzzle stays in front of it whichever way it faces.
    const glm::vec3 from = transform().position() + transform().rotation() * projectileOffset;
    const glm::vec3 aim = target.transform().position() + glm::vec3(0.0f, aimHeight, 0.0f);
    glm::vec3 direction = aim - from;
    const float length = glm::length(direction);
    direction = length > 1e-4f ? direction / length : transform().forward();
    const engine::Template& recipe =
        projectileTemplate ? projectileTemplate : NpcProjectile::defaultTemplate();
    engine::Object& shot = engine().instantiate(
        recipe, from, glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
    NpcProjectile* projectile = shot.getComponent<NpcProjectile>();
    // A custom template may lack the behaviour; it is added before the fields below are filled in.
    if (projectile == nullptr) {
        projectile = &NpcProjectile::equip(shot);
    }
    projectile->shooter = engine::refTo(this);
    projectile->target = target.ref();
    projectile->velocity = direction * projectileSpeed;
    projectile->aimHeight = aimHeight;
}

// The game's hook runs first, inside the damage call, while the NPC still reads as alive; then
// the package lays the body down and clears it away later.
void Npc::die() {
    dying_ = true;
    NpcHooks* hooks = NpcRegistry::of(engine()).hooks();
    if (hooks != nullptr && hooks->onDeath) {
        engine().guarded("npc death hook", [&] { hooks->onDeath(*this); });
    }
    dead_ = true;
    dying_ = false;
    setState(NpcState::Dead);
    clearTarget();
    // Must come before the agent is disabled, because stopMoving skips a disabled agent and its
    // path would remain.
    stopMoving();
    if (engine::NavMeshAgent* a = agent()) {
        a->setEnabled(false);  // the body leaves the crowd: nobody steers round it
    }
    fallOver();
    engine().remove(object(), removeDelay);
}

// Tries the death trigger, then the named death state, and tips the body over only when the
// animator offers neither.
void Npc::fallOver() {
    if (engine::Animator* a = animator(); a != nullptr && a->hasParameter(deathTrigger)) {
        a->setTrigger(deathTrigger);
        return;
    }
    if (engine::Animator* a = animator();
        a != nullptr && a->controller && a->controller->stateIndex(deathState)) {
        a->play(deathState);
        return;
    }
    // No death pose to play: tip the body onto its back.
    transform().setRotation(transform().rotation() *
                            glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void Npc::moveTo(glm::vec3 destination, float speed) {
    destination_ = destination;
    moving_ = true;
    if (engine::NavMeshAgent* a = agent()) {
        a->speed = speed;
        // Undoes the stop left by stopMoving; without it the new destination would be set on a
        // halted agent.
        a->isStopped = false;
        a->setDestination(destination);
    }
}

void Npc::stopMoving() {
    moving_ = false;
    if (engine::NavMeshAgent* a = agent(); a != nullptr && a->enabled()) {
        a->isStopped = true;
        a->resetPath();
    }
}

bool Npc::arrived() {
    if (!moving_) {
        return true;
    }
    const engine::NavMeshAgent* a = agent();
    if (a == nullptr) {
        return true;  // nothing can move it; do not wait for it forever
    }
    // Tested before hasPath, since a request still being planned may have no path yet and would
    // pass for an arrival.
    if (a->pathPending()) {
        return false;
    }
    // No path after planning also counts as arrived, so a wanderer moves on instead of waiting.
    // The larger distance is used because an agent with a stoppingDistance of 1 halts there and
    // would never come within 0.6.
    return !a->hasPath() ||
           a->remainingDistance() <= std::max(a->stoppingDistance, kArrivalDistance);
}

void Npc::faceTowards(glm::vec3 point) {
    glm::vec3 d = point - position();
    d.y = 0.0f;
    if (glm::dot(d, d) < 1e-6f) {
        return;
    }
    // Replaces the whole rotation with a turn about the up axis, where zero faces +Z; a point due
    // +X gives a quarter turn. Any earlier tilt is dropped.
    transform().setRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void Npc::setState(NpcState next) {
    if (state_ == next) {
        return;
    }
    state_ = next;
    if (engine::Animator* a = animator()) {
        a->setBool(walkingParameter, next == NpcState::Wandering);
        // Both flags are set on each change, so entering Idle, Attacking or Dead switches walking
        // and running off.
        a->setBool(runningParameter, next == NpcState::Fleeing || next == NpcState::Pursuing);
    }
}

glm::vec3 Npc::position() const {
    return transform().position();
}

// Looked up until found: a scene may add the agent or the model after the NPC itself, and
// components are never taken off again.
engine::NavMeshAgent* Npc::agent() {
    if (agent_ == nullptr) {
        agent_ = object().getComponent<engine::NavMeshAgent>();
    }
    return agent_;
}

engine::Animator* Npc::animator() {
    if (animator_ == nullptr) {
        animator_ = object().getComponentInChildren<engine::Animator>(true);
    }
    return animator_;
}

}  // namespace npc
