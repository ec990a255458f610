/*
 * Steers an object along a closed loop of waypoints by writing its transform directly. Each frame
 * either switches to the next waypoint, when the present one is near enough, or turns and takes
 * one step, never both.
 */
#include "levelplay/Patrol.hpp"

#include "levelplay/LookRotation.hpp"
#include "platform/engine/Engine.hpp"

namespace levelplay {

void Patrol::onStart() {
    if (!points.empty()) {
        Destination = points.front();
    }
}

void Patrol::GotoNextPoint() {
    if (points.empty()) {
        return;
    }
    ++destPoint;
    trigger = false;
    // With three points, destPoint goes 0, 1, 2; the next increment gives 3, which wraps to 0.
    if (static_cast<std::size_t>(destPoint) < points.size()) {
        Destination = points[static_cast<std::size_t>(destPoint)];
    } else {
        destPoint = 0;
        Destination = points.front();
    }
}

void Patrol::onUpdate() {
    if (!Destination) {
        return;
    }
    const glm::vec3 here = transform().position();
    const glm::vec3 there = Destination->transform().position();
    if (glm::distance(here, there) < kArrival && !trigger) {
        trigger = true;
        GotoNextPoint();
        return;
    }
    if (static_cast<std::size_t>(destPoint) >= points.size() || trigger) {
        return;
    }
    transform().setRotation(lookRotation(there - here));
    const float step = speed * static_cast<float>(engine().time().deltaTime());
    const glm::vec3 toGo = there - here;
    const float left = glm::length(toGo);
    // Landing on the waypoint prevents overshoot on long frames: at speed 10, a 0.3 second frame
    // allows 3 units, more than a remaining 2.8.
    transform().setPosition(left <= step ? there : here + toGo / left * step);
}

}  // namespace levelplay
