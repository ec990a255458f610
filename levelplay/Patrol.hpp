#pragma once

#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class NavMeshAgent;
class Object;
}  // namespace engine

namespace levelplay {

// Moves its object in straight lines from waypoint to waypoint, round and round (the jet skis).
class Patrol : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Object>> points;
    engine::Ref<engine::Object> Destination;
    float speed = 10.0f;
    int destPoint = 0;
    engine::Ref<engine::NavMeshAgent> agent;
    // Set while the next waypoint is being chosen; nothing moves while it is set.
    bool trigger = false;

    void GotoNextPoint();

    void onStart() override;
    void onUpdate() override;

private:
    static constexpr float kArrival = 2.5f;
};

}  // namespace levelplay
