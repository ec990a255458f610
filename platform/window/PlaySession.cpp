/*
 * Assembles a playable session through its member initialisers, which run in declaration order:
 * audio, overlay and first scene, window, renderer, loop. Later ones use the results of earlier
 * ones, so reordering the members would break construction.
 */
#include "platform/window/PlaySession.hpp"

#include <memory>

#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/window/AdOverlay.hpp"
#include "platform/window/FirstFrameTextures.hpp"

namespace window {

PlaySession::PlaySession(engine::Engine& game, const PlaySessionOptions& options)
    : sound_(installAudio(game)),
      prepainted_(enterFirstScene(game, options.firstScene)),
      window_(options.window),
      renderer_(glKeepingPrograms(window_, options.look), lookWith(options.look, prepainted_)),
      loop_(game, window_, renderer_, loopOptions(options, window_)) {
    // Captures the pointer itself, not the session. It is null when the game brought its own
    // audio, which then gets no pause call from here.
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
    // Taken before the move gives the backend away; the session only observes it and must not
    // delete it.
    SdlAudioBackend* device = backend.get();
    engine::AudioSystem::install(game, std::move(backend));
    return device;
}

std::shared_ptr<engine::PrepaintedTextures> PlaySession::enterFirstScene(engine::Engine& game,
                                                                         const std::string& scene) {
    // Installed even when there is no first scene to load.
    AdOverlay::install(game);
    if (scene.empty()) {
        return nullptr;
    }
    game.loadSceneNow(scene);
    return std::make_shared<engine::PrepaintedTextures>(firstFrameTextures(game));
}

RendererOptions PlaySession::lookWith(RendererOptions look,
                                      std::shared_ptr<engine::PrepaintedTextures> prepainted) {
    look.prepainted = std::move(prepainted);
    return look;
}

const GlFunctions& PlaySession::glKeepingPrograms(Window& window, const RendererOptions& look) {
    window.keepProgramsIn(look.programCache);
    return window.gl();
}

PlayLoopOptions PlaySession::loopOptions(const PlaySessionOptions& options, const Window& window) {
    PlayLoopOptions loop = options.loop;
    // Applies only when vsync was asked for but not obtained and the caller set no cap: a fallback
    // of 60 replaces 0, but an explicit 30 stays.
    if (options.window.vsync && !window.vsync() && loop.maxFramesPerSecond <= 0.0) {
        loop.maxFramesPerSecond = options.framesPerSecondWithoutVsync;
    }
    return loop;
}

}  // namespace window
