#pragma once

#include "platform/engine/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace levelplay {

// Turns a showcase floor slowly about the world vertical, 5 degrees a second.
class GroundRotate : public engine::Behaviour {
public:
    // Its own transform, taken at the first frame.
    engine::Transform* localTransform = nullptr;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace levelplay
