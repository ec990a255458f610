#pragma once

#include "platform/engine/Behaviour.hpp"

namespace ads {

// Asks the sequencer to reload rewarded videos: first about 10 s after it starts, then every 5 s
// of game time.
class LoadRewarded : public engine::Behaviour {
public:
    float interval = 10.0f;

    void onStart() override;
    void onUpdate() override;
    void ConvertTimer();
};

}  // namespace ads
