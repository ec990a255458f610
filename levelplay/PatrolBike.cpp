/*
 * Keeps a navigation agent circling its waypoints: onStart sends it to the first, and each arrival
 * seen in onUpdate sends it on.
 */
#include "levelplay/PatrolBike.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"

namespace levelplay {

void PatrolBike::onStart() {
    agent = engine::refTo(object().getComponent<engine::NavMeshAgent>());
    if (agent) {
        agent->autoBraking = false;  // no slowing down before each waypoint
    }
    GotoNextPoint();
}

void PatrolBike::GotoNextPoint() {
    if (points.empty() || !agent) {
        return;
    }
    const auto index = static_cast<std::size_t>(destPoint) % points.size();
    if (points[index]) {
        agent->setDestination(points[index]->transform().position());
    }
    // Holds the waypoint after the one being driven to: with three points, heading for index 2
    // stores 0. It advances past an empty entry too.
    destPoint = static_cast<int>((index + 1) % points.size());
}

void PatrolBike::onUpdate() {
    // The remaining distance is trusted only once the path is computed; otherwise one arrival
    // could skip several waypoints.
    if (agent && !agent->pathPending() && agent->remainingDistance() < kArrival) {
        GotoNextPoint();
    }
}

}  // namespace levelplay
