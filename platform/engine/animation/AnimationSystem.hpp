#pragma once

#include <cstdint>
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
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    void lateFrame(double dt) override;

    void add(Animator& animator);
    void removeAnimator(Animator& animator);
    std::size_t animatorCount() const { return animators_.size(); }

private:
    Engine& engine_;
    std::vector<Animator*> animators_;
    // Engine::componentAttachments() when the last IK pass began: while it stands, no animator's
    // object has a new component, and the pass need not visit the objects to learn so.
    std::uint64_t listedAt_ = 0;
    std::vector<Animator*> pass_;
};

}  // namespace engine
