#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <limits>
#include <string>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Template.hpp"
#include "platform/npc/NpcKind.hpp"

namespace engine {
class Animator;
class NavMeshAgent;
class Object;
}  // namespace engine

namespace npc {

class NpcRegistry;

// A person or animal of the level. It moves through the engine::NavMeshAgent on its object and
// reacts to the object tagged "Player": a bystander wanders between random points of the
// navigation mesh and runs away when the player comes within fleeRange; a fighter pursues the
// player within sightRange and hits it in melee range (or shoots) every attackDamageInterval
// through the game's hit hook. Either loses the player as soon as it is no longer tagged
// "Player", and finds it again by the tag.
class Npc : public engine::Behaviour {
public:
    NpcKind kind = NpcKind::Bystander;
    float health = 100.0f;
    float maxHealth = 100.0f;

    // What the NPC runs from (bystander) or goes for (fighter).
    engine::Ref<engine::Object> currentTarget;
    // Who dealt the last damage; the death hook may read it.
    engine::Ref<engine::Object> lastAttacker;

    float walkSpeed = 1.5f;
    float runSpeed = 5.0f;
    // Wandering: the next point lies within this radius of the NPC's home (where it started).
    float wanderRadius = 12.0f;
    float wanderPauseMin = 1.0f;
    float wanderPauseMax = 4.0f;
    float fleeRange = 10.0f;
    // How far one leg of a flight runs before the NPC looks again.
    float fleeDistance = 12.0f;
    float sightRange = 20.0f;
    // Fighters stop and strike (or shoot) within this distance of their target.
    float attackRange = 2.0f;
    float attackDamageInterval = 1.5f;
    bool usesProjectile = false;
    // Copied for each shot; NpcProjectile::makeTemplate() gives a plain one. The package adds
    // an NpcProjectile behaviour (and a trigger sphere) when the copy has none.
    engine::Template projectileTemplate;
    float projectileSpeed = 14.0f;
    // Where a shot leaves, in the NPC's own frame, and how high on the target it aims.
    glm::vec3 projectileOffset{0.0f, 1.2f, 0.6f};
    float aimHeight = 1.0f;
    // Decisions (new destinations, looking for the player) are taken at this interval, each NPC
    // on its own phase, so that a crowd spreads its path requests over frames.
    float thinkInterval = 0.25f;
    // After death the body stays this long before its object is removed.
    float removeDelay = 5.0f;

    // Animation parameters the NPC drives when its animator has them.
    std::string walkingParameter = "isWalking";
    std::string runningParameter = "isRunning";
    std::string attackTrigger = "Attack";
    std::string deathTrigger = "Dead";
    // Played when the animator has no death trigger.
    std::string deathState = "fall";

    // A target that stays this many ranges (flee or sight) away is given up.
    static constexpr float kGiveUpFactor = 1.5f;
    // A destination within this distance (or the agent's stopping distance) is reached.
    static constexpr float kArrivalDistance = 0.6f;
    // A flight runs straight away from the threat, else turned this far aside (radians), in
    // this order, where the mesh ends.
    static constexpr std::array<float, 7> kFleeTurns{0.0f, 0.6f, -0.6f, 1.2f, -1.2f, 1.8f, -1.8f};

    bool dead() const { return dead_; }
    NpcState state() const { return state_; }

    void setTarget(engine::Object* target);
    void clearTarget();

    // Takes `amount` health points (non-positive or non-finite amounts do nothing). When health
    // falls to 0 or below while the object is active, the death routine runs inside this call:
    // the game's death hook first, then the dead flag, the agent stops, the NPC falls and its
    // object is removed removeDelay seconds later.
    void applyDamage(float amount, engine::Object* attacker);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    ~Npc() override;

private:
    friend class NpcRegistry;

    void think();
    void acquireTarget();
    bool targetValid() const;
    void thinkBystander(float elapsed);
    void thinkFighter(float elapsed);
    void wander(float elapsed);
    void flee(const engine::Object& threat);
    void pursue(const engine::Object& target);
    void attack(engine::Object& target);
    void strike(engine::Object& target);
    void shoot(engine::Object& target);
    void die();
    void moveTo(glm::vec3 destination, float speed);
    void stopMoving();
    bool arrived();
    void faceTowards(glm::vec3 point);
    void fallOver();
    void setState(NpcState state);
    glm::vec3 position() const;
    engine::NavMeshAgent* agent();
    engine::Animator* animator();

    engine::NavMeshAgent* agent_ = nullptr;
    engine::Animator* animator_ = nullptr;
    NpcRegistry* registry_ = nullptr;
    std::size_t slot_ = 0;
    glm::vec3 home_{0.0f};
    NpcState state_ = NpcState::Idle;
    bool dead_ = false;
    bool dying_ = false;
    bool moving_ = false;
    glm::vec3 destination_{0.0f};
    float thinkTimer_ = 0.0f;
    float pauseTimer_ = 0.0f;
    // Seconds since the last strike; the first strike comes at once.
    float attackTimer_ = std::numeric_limits<float>::max();
};

}  // namespace npc
