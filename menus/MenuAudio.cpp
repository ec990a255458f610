/*
 * Gives the menus a few free functions over the engine's audio system. They reach it through one
 * helper that finds the registered system or installs it, so callers need no setup order.
 */
#include "menus/MenuAudio.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/audio/AudioSystem.hpp"

namespace menus {
namespace {

// A menu may be the first to touch the sound, before any scene has asked for it.
engine::AudioSystem& audio(engine::Engine& engine) {
    if (auto* system = engine.services().find<engine::AudioSystem>()) {
        return *system;
    }
    return engine::AudioSystem::install(engine);
}

}  // namespace

float masterVolume(engine::Engine& engine) {
    return audio(engine).masterVolume();
}

void setMasterVolume(engine::Engine& engine, float volume) {
    audio(engine).setMasterVolume(volume);
}

void setPlayerVolumes(engine::Engine& engine, float music, float effects) {
    engine::AudioSystem& system = audio(engine);
    system.setBusVolume(engine::AudioBus::Music, music);
    system.setBusVolume(engine::AudioBus::Effects, effects);
}

void playButtonSound(engine::Behaviour& at, const std::shared_ptr<const engine::AudioClip>& clip,
                     float volume) {
    if (!clip) {
        return;
    }
    // Called for its side effect alone: it makes sure an audio system is installed before the
    // static play call, which is handed just the engine.
    audio(at.engine());
    engine::AudioSystem::playClipAtPoint(at.engine(), clip, at.transform().position(), volume);
}

}  // namespace menus
