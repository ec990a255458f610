/*
 * Holds an agent's side of navigation: it records the wanted destination and its progress, and
 * passes requests to the mesh it is registered with. Enabling registers the agent and disabling
 * removes it. A destination set while unregistered is kept as pending and requested once the agent
 * is placed.
 */
#include "platform/engine/navigation/NavMeshAgent.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMesh.hpp"

namespace engine {

// Path queries come every frame from the game's behaviours: a registered agent keeps its mesh at
// hand instead of looking the service up each time.
NavMesh* NavMeshAgent::mesh() const {
    return registeredWith_ != nullptr ? registeredWith_ : engine().services().find<NavMesh>();
}

const Heading::TurnLimit& NavMeshAgent::turnLimit(float dt) {
    // Recomputed only when the speed or the step changes, which saves a sine and cosine per agent
    // at a steady frame rate. 120 degrees per second over 1/60 s allows 2 degrees.
    if (angularSpeed != limitSpeed_ || dt != limitStep_) {
        limitSpeed_ = angularSpeed;
        limitStep_ = dt;
        limit_ = Heading::TurnLimit::ofRadians(glm::radians(std::max(angularSpeed, 0.0f)) * dt);
    }
    return limit_;
}

bool NavMeshAgent::setDestination(glm::vec3 target) {
    destination_ = target;
    arrived_ = false;
    requestFailed_ = false;
    remaining_ = std::numeric_limits<float>::infinity();
    NavMesh* navMesh = mesh();
    if (navMesh == nullptr || registeredWith_ == nullptr) {
        requestPending_ = true;
        return true;
    }
    return navMesh->requestDestination(*this);
}

bool NavMeshAgent::pathPending() const {
    // The agent's own flags come first: an arrived or failed request is settled, whatever the
    // crowd reports.
    if (!destination_ || arrived_ || requestFailed_) {
        return false;
    }
    if (requestPending_) {
        return true;
    }
    const NavMesh* navMesh = mesh();
    return navMesh != nullptr && navMesh->agentPathPending(*this);
}

float NavMeshAgent::remainingDistance() const {
    return pathPending() ? std::numeric_limits<float>::infinity() : remaining_;
}

bool NavMeshAgent::hasPath() const {
    return destination_.has_value() && !arrived_ && !requestFailed_ && !pathPending();
}

void NavMeshAgent::resetPath() {
    destination_.reset();
    requestPending_ = false;
    requestFailed_ = false;
    arrived_ = false;
    remaining_ = std::numeric_limits<float>::infinity();
    if (NavMesh* navMesh = mesh(); navMesh != nullptr && registeredWith_ != nullptr) {
        navMesh->stopAgent(*this);
    }
}

bool NavMeshAgent::warp(glm::vec3 position) {
    // Cleared before the mesh places the agent again, or placing it would request the old
    // destination from the new position.
    destination_.reset();
    requestPending_ = false;
    arrived_ = false;
    remaining_ = std::numeric_limits<float>::infinity();
    NavMesh* navMesh = mesh();
    if (navMesh == nullptr || registeredWith_ == nullptr) {
        transform().setPosition(position);
        return false;
    }
    return navMesh->warpAgent(*this, position);
}

void NavMeshAgent::onEnable() {
    if (NavMesh* navMesh = mesh()) {
        navMesh->addAgent(*this);
    }
}

void NavMeshAgent::onDisable() {
    // The destination is kept, so an agent enabled again resumes its way.
    if (NavMesh* navMesh = mesh()) {
        navMesh->removeAgent(*this);
    }
    velocity_ = glm::vec3(0.0f);
}

}  // namespace engine
