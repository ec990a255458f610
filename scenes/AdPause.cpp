#include "scenes/AdPause.hpp"

#include <memory>

#include "platform/adclients/AdClients.hpp"

namespace scenes {

AdPause& AdPause::install(engine::Engine& engine) {
    if (auto* existing = engine.services().find<AdPause>()) {
        return *existing;
    }
    auto& pause = engine.services().provide(std::make_shared<AdPause>(engine));
    engine.addSystem(pause);
    return pause;
}

// An ad shown by a behaviour or a callback of this frame holds the game from the next frame on.
void AdPause::frameUpdate(double /*dt*/) {
    follow();
}

void AdPause::lateFrame(double /*dt*/) {
    follow();
}

void AdPause::pausedFrame(double /*realSeconds*/) {
    follow();
}

void AdPause::follow() {
    engine_.setPaused(engine::PauseReason::FullScreenAd, adOnScreen());
}

bool AdPause::adOnScreen() {
    auto* clients = engine_.services().find<adclients::AdClients>();
    return clients != nullptr && clients->screen().showing().has_value();
}

}  // namespace scenes
