#pragma once

#include <vector>

#include "platform/engine/System.hpp"

namespace engine {

class Animator;
class Engine;

// Advances every enabled Animator once per frame after the behaviours' late update, then runs
// each one's IK pass.
class AnimationSystem : public System {
public:
    // Provides the system as a service of the engine and adds it to the frame.
    static AnimationSystem& install(Engine& engine);

    void lateFrame(double dt) override;

    void add(Animator& animator);
    void removeAnimator(Animator& animator);
    std::size_t animatorCount() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;
    std::vector<Animator*> pass_;
};

}  // namespace engine
