#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Object;
}

namespace levelplay {
class GamePlayz;
}

namespace scenes::gameplay {

// A "+1" that flies up from above the predator for every kill the level counts ("+2" when one
// catch counts twice), so a catch is seen to count.
class KillFlyOut : public engine::Behaviour {
public:
    engine::Ref<levelplay::GamePlayz> level;
    // The canvas the fly-outs are put on.
    engine::Ref<engine::Object> canvas;

    void onUpdate() override;

private:
    void spawn(int kills);

    bool primed_ = false;
    int last_ = 0;
    int spawned_ = 0;
};

}  // namespace scenes::gameplay
