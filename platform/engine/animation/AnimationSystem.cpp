#include "platform/engine/animation/AnimationSystem.hpp"

#include <algorithm>
#include <memory>

#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"

namespace engine {

AnimationSystem& AnimationSystem::install(Engine& engine) {
    if (auto* existing = engine.services().find<AnimationSystem>()) {
        return *existing;
    }
    auto& system = engine.services().provide(std::make_shared<AnimationSystem>(engine));
    engine.addSystem(system);
    for (Animator* animator : engine.findObjectsOfType<Animator>()) {
        if (animator->isActiveAndEnabled()) {
            system.add(*animator);
        }
    }
    return system;
}

void AnimationSystem::lateFrame(double dt) {
    // An IK receiver may switch animators off; walk a copy and skip the ones that left.
    pass_.assign(animators_.begin(), animators_.end());
    for (Animator* animator : pass_) {
        if (animator->system_ == this) {
            animator->advance(static_cast<float>(dt));
        }
    }
    const std::uint64_t listedBefore = listedAt_;
    listedAt_ = engine_.componentAttachments();
    for (Animator* animator : pass_) {
        if (animator->system_ == this) {
            // A receiver may add components during the pass; the next pass looks again.
            if (engine_.componentAttachments() != listedBefore) {
                animator->refreshIKReceivers();
            }
            animator->callIKReceivers(0);
        }
    }
}

void AnimationSystem::add(Animator& animator) {
    if (animator.system_ == this) {
        return;
    }
    animator.system_ = this;
    animators_.push_back(&animator);
    animator.refreshIKReceivers();  // its components may have come before the last pass
}

void AnimationSystem::removeAnimator(Animator& animator) {
    if (animator.system_ != this) {
        return;
    }
    animator.system_ = nullptr;
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator),
                     animators_.end());
}

}  // namespace engine
