#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace scenes::gameplay {

// The run toggle shows which way it stands: an orange face and "RUN" while the predator runs, a
// white one and "WALK" while it walks.
class RunToggleLook : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> label;

    void onUpdate() override;
};

}  // namespace scenes::gameplay
