#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Object;
}

namespace scenes::gameplay {

// The final-kill camera's own motion: a slow close orbit around the predator while it eats the
// last prey of the level.
class FinalKillCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;
    float distance = 4.5f;
    float height = 2.2f;
    float degreesPerSecond = 40.0f;

    void onEnable() override;
    void onLateUpdate() override;

private:
    float angle_ = 0.0f;
};

}  // namespace scenes::gameplay
