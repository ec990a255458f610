#pragma once

#include "platform/engine/Behaviour.hpp"

namespace npc {
class Npc;
}  // namespace npc

namespace scenes::gameplay {

// The scene's event for a person's scared voice: it calls ScaredRunningSound::Soundtype each
// time the person starts to run from the predator.
class FleeScream : public engine::Behaviour {
public:
    void onUpdate() override;

private:
    // Looked up until found, then kept: components are never taken off an object, and a lookup
    // by type every frame for every person of a crowd is not free.
    npc::Npc* person_ = nullptr;
    bool wasFleeing_ = false;
};

}  // namespace scenes::gameplay
