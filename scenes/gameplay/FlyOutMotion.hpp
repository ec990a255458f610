#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Text;
}

namespace levelplay {
class SOMobileFXFlyOutGUI;
}

namespace scenes::gameplay {

// The fly-out's animation: the text rises `rise` canvas units over `seconds`, fading out in the
// second half, then hands over to the fly-out behaviour, which clears it away.
class FlyOutMotion : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<levelplay::SOMobileFXFlyOutGUI> flyOut;
    float rise = 140.0f;
    double seconds = 0.9;

    void onStart() override;
    void onUpdate() override;

private:
    glm::vec2 start_{0.0f};
    double elapsed_ = 0.0;
};

}  // namespace scenes::gameplay
