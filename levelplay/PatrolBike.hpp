#pragma once

#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class NavMeshAgent;
class Object;
}  // namespace engine

namespace levelplay {

// Sends its navigation agent round its waypoints without braking (the bikes on the paths).
class PatrolBike : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Object>> points;
    int destPoint = 0;
    engine::Ref<engine::NavMeshAgent> agent;

    void GotoNextPoint();

    void onStart() override;
    void onUpdate() override;

    // The bike turns for its next waypoint once this close to the one it drives to.
    static constexpr float kArrival = 0.5f;
};

}  // namespace levelplay
