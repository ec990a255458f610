#pragma once

#include "platform/engine/System.hpp"

namespace engine {

class Engine;
class NavMesh;

// Rebuilds the mesh when its surfaces changed, then moves the crowd, once per frame.
class NavigationSystem : public System {
public:
    NavigationSystem(Engine& engine, NavMesh& mesh) : engine_(engine), mesh_(mesh) {}

    void frameUpdate(double dt) override;
    void sceneUnloaded() override;

private:
    Engine& engine_;
    NavMesh& mesh_;
};

}  // namespace engine
