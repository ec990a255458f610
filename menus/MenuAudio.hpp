#pragma once

#include <memory>

namespace engine {
class AudioClip;
class Behaviour;
class Engine;
}  // namespace engine

// The menus' sound: the master volume they toggle and the click of their buttons.
namespace menus {

// The process-wide master volume, 0 to 1.
float masterVolume(engine::Engine& engine);
void setMasterVolume(engine::Engine& engine, float volume);
// The player's music and effects volumes, 0 to 1, heard from the next frame on.
void setPlayerVolumes(engine::Engine& engine, float music, float effects);

// Plays a clip once where the behaviour's object stands, without waiting for it; nothing
// without a clip.
void playButtonSound(engine::Behaviour& at, const std::shared_ptr<const engine::AudioClip>& clip,
                     float volume);

}  // namespace menus
