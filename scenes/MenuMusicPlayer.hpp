#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Engine.hpp"

namespace scenes {

// The menus' tune. One player lives for the whole run, so that the tune carries on from the main
// menu through the shop and the level grid instead of starting again at every screen; it fades
// out while a level plays (the level has its own ambience) and comes back with the menus.
class MenuMusicPlayer : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "MenuMusic";
    static constexpr float kFadeSeconds = 0.6f;

    // The run's player, made on the first menu that asks for it.
    static MenuMusicPlayer& ensure(engine::Engine& engine);

    void onUpdate() override;

private:
    bool inMenus() const;

    static constexpr int kFramesBeforeComposing = 1;
    int framesWithoutTune_ = 0;
    float level_ = 1.0f;  // of the fade, 0 to 1
};

}  // namespace scenes
