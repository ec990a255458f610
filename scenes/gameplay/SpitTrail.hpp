#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Template.hpp"

namespace scenes::gameplay {

// Drops a bit of `blob` where the spit is every `interval` seconds, so its flight reads as a
// streak across the screen rather than a dot.
class SpitTrail : public engine::Behaviour {
public:
    engine::Template blob;
    double interval = 0.03;

    void onUpdate() override;

private:
    double sinceLast_ = 0.0;
};

}  // namespace scenes::gameplay
