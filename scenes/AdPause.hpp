#pragma once

#include "platform/engine/Engine.hpp"
#include "platform/engine/System.hpp"

namespace scenes {

// A full-screen ad is a screen of its own, as on a phone: the game behind it stands still from the
// frame the ad comes up until it has closed, and plays on in the frame it closes. Only the ad's own
// reason for the pause is set and cleared here, so a window in the background stays paused.
class AdPause : public engine::System {
public:
    // Puts the pause into the engine (once; a second call returns the first).
    static AdPause& install(engine::Engine& engine);

    explicit AdPause(engine::Engine& engine) : engine_(engine) {}

    void frameUpdate(double dt) override;
    void lateFrame(double dt) override;
    void pausedFrame(double realSeconds) override;

private:
    void follow();
    bool adOnScreen();

    engine::Engine& engine_;
};

}  // namespace scenes
