#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace levelplay {
class PlayerHealth;
}

namespace scenes::gameplay {

// The health bar's label ("Health 87") and the red flash round the view when the predator is
// hurt: a fall of more than the drain's trickle in one frame is a hit.
class HealthReadout : public engine::Behaviour {
public:
    engine::Ref<levelplay::PlayerHealth> health;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> flash;

    // A fall of at least this many points in one frame flashes (the drain loses about 0.02).
    static constexpr float kHitDrop = 5.0f;
    static constexpr float kFlashAlpha = 0.7f;
    static constexpr double kFlashSeconds = 0.5;

    void onStart() override;
    void onUpdate() override;

private:
    void showFlash(float alpha);

    float lastHealth_ = 0.0f;
    int shownPoints_ = -1;
    double flashLeft_ = 0.0;
};

}  // namespace scenes::gameplay
