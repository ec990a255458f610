#include "platform/window/PlaySession.hpp"

#include <memory>

#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/window/AdOverlay.hpp"

namespace window {

PlaySession::PlaySession(engine::Engine& game, const PlaySessionOptions& options)
    : sound_(installAudio(game)),
      window_(options.window),
      renderer_(glKeepingPrograms(window_, options.look), options.look),
      loop_(game, window_, renderer_, loopOptions(options, window_)) {
    AdOverlay::install(game);
    loop_.setPauseListener([sound = sound_](bool paused) {
        if (sound != nullptr) {
            sound->setPaused(paused);
        }
    });
}

SdlAudioBackend* PlaySession::installAudio(engine::Engine& game) {
    if (game.services().find<engine::AudioSystem>() != nullptr) {
        return nullptr;
    }
    auto backend = std::make_unique<SdlAudioBackend>();
    SdlAudioBackend* device = backend.get();
    engine::AudioSystem::install(game, std::move(backend));
    return device;
}

const GlFunctions& PlaySession::glKeepingPrograms(Window& window, const RendererOptions& look) {
    window.keepProgramsIn(look.programCache);
    return window.gl();
}

PlayLoopOptions PlaySession::loopOptions(const PlaySessionOptions& options, const Window& window) {
    PlayLoopOptions loop = options.loop;
    if (options.window.vsync && !window.vsync() && loop.maxFramesPerSecond <= 0.0) {
        loop.maxFramesPerSecond = options.framesPerSecondWithoutVsync;
    }
    return loop;
}

}  // namespace window
