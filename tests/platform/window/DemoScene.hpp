#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Button.hpp"

namespace window_test {

// A small scene for the window tests: a sand floor, boxes and round shapes in the predator's
// skins, a pool of water, and a HUD with a text, a part-filled bar, a raw-pixel picture and a
// button. The expected colours and places are fixed here so the tests can look for them.
struct DemoScene {
    static constexpr const char* kName = "WindowDemo";

    // Where things land on a 1280x720 screen (pixels, origin top left).
    static constexpr glm::ivec2 kCentre{640, 360};  // the red box's front
    static constexpr glm::ivec2 kSky{12, 12};
    static constexpr glm::ivec2 kButtonFace{560, 635};  // inside the button, clear of its label
    static constexpr glm::ivec2 kBarFilled{70, 35};
    static constexpr glm::ivec2 kBarEmpty{320, 35};
    static constexpr glm::ivec2 kPicture{1280 - 84, 84};
    static constexpr glm::ivec4 kTitle{340, 20, 600, 60};  // x, y, width, height

    static constexpr glm::vec3 kButtonColor{0.1f, 0.8f, 0.2f};
    static constexpr glm::vec3 kBarColor{1.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 kBarBackground{0.2f, 0.2f, 0.2f};

    // Registers the scene; once it is built, `button` (when given) points at its button.
    static void registerIn(engine::Engine& engine, engine::Button** button = nullptr);
};

}  // namespace window_test
