#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>

namespace testing_support {

// A left-button press or release at a window pixel, queued for the next event poll as a
// player's click would be. Only for the tests that open a window (they link SDL).
inline void pushMouseButton(std::uint32_t type, glm::ivec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.x;
    e.button.y = at.y;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}

}  // namespace testing_support
