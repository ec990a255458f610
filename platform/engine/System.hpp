#pragma once

namespace engine {

// A per-frame subsystem beside the behaviours: physics, navigation, animation, audio, rendering.
// The engine calls it at fixed points of the frame (see Engine::runFrame).
class System {
public:
    virtual ~System() = default;
    // After the behaviours' onFixedUpdate, once per fixed step; dt is the scaled fixed step.
    virtual void fixedStep(double /*dt*/) {}
    // After the behaviours' onUpdate and before the timed sequences resume.
    virtual void frameUpdate(double /*dt*/) {}
    // After onLateUpdate: animation and its IK pass, audio, drawing.
    virtual void lateFrame(double /*dt*/) {}
    // A frame while the game stands still under a full-screen ad: game time does not move, so
    // this is given the real seconds that passed.
    virtual void pausedFrame(double /*realSeconds*/) {}
    // The scene's objects have all been removed and the next scene is about to be built.
    virtual void sceneUnloaded() {}
};

}  // namespace engine
