#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"

namespace levelplay {

// Circles a camera around a point while it keeps looking at it (menu backdrops).
class RotateCameraAround : public engine::Behaviour {
public:
    // The camera to move; the main camera's object when the scene leaves it unset.
    engine::Ref<engine::Object> cam;
    // The point to circle; this behaviour's own object when unset.
    engine::Ref<engine::Object> ObjectLookAt;
    float speed = 10.0f;  // degrees per second

    void onStart() override;
    void onUpdate() override;
};

}  // namespace levelplay
