#pragma once

namespace engine {

class Animator;

// Logic that rides on a state of an animation controller (a footfall sound, a roar). The
// controller holds a recipe per state; every Animator that runs the controller makes its own
// copies, so each model keeps its own fields. The Animator calls them while it advances:
// onStateEnter when the state is entered (the entry state in the animator's first frame),
// onStateUpdate in every later frame the state stays current, onStateExit when it is left.
// `normalizedTime` is the state's play time over its clip length, growing past 1 as a looping
// state repeats.
class AnimatorStateBehaviour {
public:
    AnimatorStateBehaviour() = default;
    AnimatorStateBehaviour(const AnimatorStateBehaviour&) = delete;
    AnimatorStateBehaviour& operator=(const AnimatorStateBehaviour&) = delete;
    virtual ~AnimatorStateBehaviour() = default;

    virtual void onStateEnter(Animator& /*animator*/, float /*normalizedTime*/) {}
    virtual void onStateUpdate(Animator& /*animator*/, float /*normalizedTime*/) {}
    virtual void onStateExit(Animator& /*animator*/, float /*normalizedTime*/) {}
};

}  // namespace engine
