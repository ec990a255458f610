#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/Component.hpp"
#include "platform/engine/Sequence.hpp"

namespace engine {

class Collider;

// A component with an enabled flag that the engine calls through the lifecycle of its object.
// The calls, in the order one frame makes them:
//   onCreate      once, when the object is first active (at scene load, after the scene has set
//                 every field; for a copy of a template, after its position is set)
//   onEnable      after onCreate and whenever the behaviour becomes active and enabled again
//   onStart       once, in the first frame after the behaviour was first enabled, before that
//                 frame's fixed steps and its first onUpdate; for a scene loaded at the end of a
//                 frame, straight after the load, before the scene is first drawn
//   onFixedUpdate every fixed step of 0.02 s of game time, then the physics step, then the
//                 trigger calls
//   onUpdate      every frame; then the timed sequences resume; then onLateUpdate
//   onAnimatorIK  during the animation controller's pass, after onLateUpdate
//   onDisable     when it stops being active and enabled, and before onDestroy
//   onDestroy     when its object is removed, at the end of the frame of the request
// An exception that escapes any of these ends that call only; the engine logs it.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    // The per-frame hooks do nothing unless overridden. The first call of one that is not
    // overridden tells the engine so, and the passes of a crowded scene skip it from then on;
    // an override therefore never calls these.
    virtual void onFixedUpdate();
    virtual void onUpdate();
    virtual void onLateUpdate();
    virtual void onAnimatorIK(int layer);
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onDestroy() {}

    // Runs the sequence at once up to its first wait; it then belongs to this behaviour and ends
    // when the behaviour's object is removed.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    // True once onAnimatorIK was found not to be overridden.
    bool animatorIKIsIdle() const { return (idleHooks_ & kIdleAnimatorIK) != 0; }

private:
    friend class Object;
    friend class Engine;
    friend class FramePasses;

    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // onEnable has run and onDisable has not
    bool destroyed_ = false;
    // Hooks found not overridden (the first call of their default body).
    static constexpr std::uint8_t kIdleFixedUpdate = 1;
    static constexpr std::uint8_t kIdleUpdate = 2;
    static constexpr std::uint8_t kIdleLateUpdate = 4;
    static constexpr std::uint8_t kIdleAnimatorIK = 8;
    std::uint8_t idleHooks_ = 0;
};

}  // namespace engine
