#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace scenes {

// Brings the promotion panel up once per visit of the first scene: after the player has answered
// the consent panel (the popup never covers it) and once the promoted games' images are in, or
// have had `patienceSeconds` to arrive. The panel shows the popup and the menu banner with it.
class PromoStarter : public engine::Behaviour {
public:
    engine::Ref<engine::Object> panel;
    double patienceSeconds = 5.0;  // of real time after the consent panel has gone

    void onUpdate() override;

    // Every promoted game not yet opened has its image cached: the popup can show any of them.
    bool imagesIn() const;

private:
    bool consentOpen() const;

    double waited_ = 0.0;
    bool started_ = false;
};

}  // namespace scenes
