#pragma once

#include "levelplay/small/SOmobileFX_Abstract.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"

namespace levelplay {

// A UI piece that flies out: when its fly-out animation ends it starts the follow-up animation
// and removes itself two seconds later.
class SOMobileFXFlyOutGUI : public SOmobileFX_Abstract {
public:
    // Carries an animation controller; its entry state is the follow-up animation.
    engine::Ref<engine::Object> animatedObject;

    void FlyOutEnded();

    static constexpr double kRemoveAfterSeconds = 2.0;
};

}  // namespace levelplay
