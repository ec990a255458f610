#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Animator;
}

namespace motor {
class FollowCamera;
}

namespace scenes::gameplay {

// Jolts the follow camera towards the predator as a catch lands: the moment its animator enters
// the eating pose ("Attack" turning on), so a bite feels like a hit rather than a vanishing act.
class CatchPunch : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> predator;
    engine::Ref<motor::FollowCamera> camera;
    float metres = 0.9f;

    void onUpdate() override;

private:
    bool eating_ = false;
};

}  // namespace scenes::gameplay
