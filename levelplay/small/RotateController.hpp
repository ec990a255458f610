#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"

namespace levelplay {

// The shop's drag-to-turn showcase: dragging sideways swings the object around `target` and
// narrows the main camera's view; left alone it drifts round slowly and the view widens again.
class RotateController : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;  // the point to circle
    float rotateSpeed = 5.0f;
    float x = 0.0f;  // the current turn step, degrees per frame
    float y = 0.0f;
    static constexpr float TOLERANCE = 0.0f;

    void onUpdate() override;

    static constexpr float kIdleFieldOfView = 43.0f;
    static constexpr float kDragFieldOfView = 37.0f;
    static constexpr float kMaxFieldOfView = 45.0f;
};

}  // namespace levelplay
