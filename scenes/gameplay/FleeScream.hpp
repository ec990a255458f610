#pragma once

#include "platform/engine/Behaviour.hpp"

namespace scenes::gameplay {

// The scene's event for a person's scared voice: it calls ScaredRunningSound::Soundtype each
// time the person starts to run from the predator.
class FleeScream : public engine::Behaviour {
public:
    void onUpdate() override;

private:
    bool wasFleeing_ = false;
};

}  // namespace scenes::gameplay
