/*
 * Copies the shared running flag into the button's colour and caption on every update; either
 * reference may be unset, and then that part is skipped.
 */
#include "scenes/gameplay/RunToggleLook.hpp"

#include "levelplay/PlayerMecanimAnimationC.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace scenes::gameplay {

void RunToggleLook::onUpdate() {
    const bool running = levelplay::PlayerMecanimAnimationC::isRunning;
    if (face) {
        face->color = running ? engine::Color{1.0f, 0.62f, 0.1f, 1.0f}
                              : engine::Color{1.0f, 1.0f, 1.0f, 0.9f};
    }
    if (label) {
        label->text = running ? "RUN" : "WALK";
    }
}

}  // namespace scenes::gameplay
