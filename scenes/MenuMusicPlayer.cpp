#include "scenes/MenuMusicPlayer.hpp"

#include <algorithm>
#include <string_view>

#include "platform/engine/Object.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/sounds/SoundEffects.hpp"

namespace scenes {

MenuMusicPlayer& MenuMusicPlayer::ensure(engine::Engine& engine) {
    if (engine::Object* existing = engine.find(kObjectName)) {
        if (auto* player = existing->getComponent<MenuMusicPlayer>()) {
            return *player;
        }
    }
    engine::AudioSystem::install(engine);
    engine::Object& holder = engine.createObject(kObjectName);
    engine.keepAcrossLoads(holder);
    auto& source = holder.addComponent<engine::AudioSource>();
    source.bus = engine::AudioBus::Music;
    source.loop = true;
    return holder.addComponent<MenuMusicPlayer>();
}

bool MenuMusicPlayer::inMenus() const {
    const std::string_view scene = engine().activeSceneName();
    return scene != "GamePlay" && scene != "Loading";
}

void MenuMusicPlayer::onUpdate() {
    // Real time: the tune fades as fast whether or not a level left the game slowed.
    const auto step = static_cast<float>(engine().time().unscaledDeltaTime()) / kFadeSeconds;
    level_ = std::clamp(level_ + (inMenus() ? step : -step), 0.0f, 1.0f);
    auto* source = object().getComponent<engine::AudioSource>();
    if (source == nullptr) {
        return;
    }
    if (!source->clip) {
        // Composing the tune takes a few hundredths of a second: it waits until the menu's first
        // picture is up, so the window shows the game that much sooner.
        if (++framesWithoutTune_ <= kFramesBeforeComposing) {
            return;
        }
        source->clip = sounds::SoundEffects::get("MenuMusic");
    }
    source->volume = level_;
    if (level_ > 0.0f && !source->isPlaying()) {
        source->play();
    } else if (level_ == 0.0f && source->isPlaying()) {
        source->stop();
    }
}

}  // namespace scenes
