#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace levelplay {
class PlayerHealth;
}

namespace scenes::gameplay {

// On the revive panel: the level controller brings the predator back without closing the offer,
// so the panel closes itself as soon as the predator lives again (a video revive arrives a few
// frames after its button was pressed).
class RevivePanelCloser : public engine::Behaviour {
public:
    engine::Ref<levelplay::PlayerHealth> health;

    void onUpdate() override;
};

}  // namespace scenes::gameplay
