#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/navigation/Heading.hpp"

namespace engine {

class NavMesh;

// Moves its object over the navigation mesh towards a destination, steered by the mesh's crowd
// every frame. The agent writes its position into the transform and turns the object to face
// its velocity. An agent enabled before the mesh is built joins the crowd once it is ready; a
// destination set meanwhile is kept and requested then.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;  // the crowd always eases in over the last two radii
    bool isStopped = false;
    // Steer around other agents (Detour's obstacle avoidance, about a third of the crowd's cost);
    // without it agents still keep apart but may brush past each other.
    bool avoidOthers = true;

    // False when the point is nowhere near the mesh; the destination is kept and asked for again
    // when the mesh is rebuilt. Before the mesh is built the request waits and this is true.
    bool setDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_.value_or(glm::vec3(0.0f)); }
    // A destination is set and its path is still being planned.
    bool pathPending() const;
    // Along the path to the destination; infinity while that is unknown.
    float remainingDistance() const;
    bool hasPath() const;
    void resetPath();
    // Moves the agent to the nearest mesh point at once, forgetting its path.
    bool warp(glm::vec3 position);
    glm::vec3 velocity() const { return velocity_; }
    // The agent is in the crowd (the mesh is ready and the agent was placed on it).
    bool onNavMesh() const { return crowdIndex_ >= 0; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavMesh;
    NavMesh* mesh() const;
    // The most the agent turns in an update of `dt` seconds at its angular speed; worked out
    // again only when the speed or the step changes.
    const Heading::TurnLimit& turnLimit(float dt);

    int crowdIndex_ = -1;
    std::size_t meshSlot_ = 0;  // place in the mesh's list of agents
    NavMesh* registeredWith_ = nullptr;
    std::optional<glm::vec3> destination_;
    glm::vec3 meshTarget_{0.0f};   // the destination as placed on the mesh
    bool requestPending_ = false;  // set while the mesh has not yet taken the destination
    bool requestFailed_ = false;
    bool heading_ = false;  // the crowd holds a move target for it
    bool arrived_ = false;
    bool appliedStopped_ = false;
    glm::vec3 velocity_{0.0f};
    float remaining_ = std::numeric_limits<float>::infinity();
    // What the crowd was last told, to notice changes of the public fields.
    float appliedSpeed_ = -1.0f;
    float appliedAcceleration_ = -1.0f;
    float appliedRadius_ = -1.0f;
    float appliedHeight_ = -1.0f;
    bool appliedAvoidance_ = false;
    // The pose the mesh last wrote into the transform, and the engine's transform stamp then.
    glm::vec3 writtenPosition_{0.0f};
    Heading writtenHeading_;
    std::uint64_t writtenStamp_ = 0;
    float limitSpeed_ = -1.0f;
    float limitStep_ = -1.0f;
    Heading::TurnLimit limit_;
};

}  // namespace engine
