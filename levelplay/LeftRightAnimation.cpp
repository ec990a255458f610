/*
 * Turns two flags into one of three animator poses each frame and pins the hands to grip objects
 * during the animator's inverse kinematics pass. Pose changes go through showOnly, which clears
 * the three pose booleans before setting one, so two poses are not left on together. A pose set by
 * a direct call holds only until the next onUpdate, which picks again from the flags.
 */
#include "levelplay/LeftRightAnimation.hpp"

#include "platform/engine/Object.hpp"
#include "platform/engine/animation/Animator.hpp"

namespace levelplay {
namespace {

void holdHand(engine::Animator& animator, engine::AvatarIKGoal hand, const engine::Object& grip,
              int weight) {
    const auto w = static_cast<float>(weight);
    animator.setIKPositionWeight(hand, w);
    animator.setIKRotationWeight(hand, w);
    animator.setIKPosition(hand, grip.transform().position());
    animator.setIKRotation(hand, grip.transform().rotation());
}

}  // namespace

void LeftRightAnimation::onCreate() {
    // Only the first instance claims ins and takes its animator here; a later one gets its
    // animator in its first onAnimatorIK, and until then its onUpdate does nothing.
    if (!ins) {
        ins = engine::refTo(this);
        myAnimator = engine::refTo(object().getComponent<engine::Animator>());
    }
}

void LeftRightAnimation::onUpdate() {
    if (!myAnimator) {
        return;
    }
    // Left wins when both flags are set.
    if (left) {
        showOnly("leftturn");
    } else if (right) {
        showOnly("rightturn");
    } else {
        showOnly("ideal");
    }
}

void LeftRightAnimation::onAnimatorIK(int /*layer*/) {
    if (!myAnimator) {
        myAnimator = engine::refTo(object().getComponent<engine::Animator>());
        // The pass that finds the animator places no hands; holding starts with the next pass.
        return;
    }
    if (rightIK) {
        holdHand(*myAnimator, engine::AvatarIKGoal::RightHand, *rightIK, IK_rightWeight);
    }
    if (leftIk) {
        holdHand(*myAnimator, engine::AvatarIKGoal::LeftHand, *leftIk, IK_leftWeight);
    }
}

void LeftRightAnimation::Left() {
    showOnly("leftturn");
}

void LeftRightAnimation::Right() {
    showOnly("rightturn");
}

void LeftRightAnimation::Up() {
    showOnly("ideal");
}

void LeftRightAnimation::Down() {
    showOnly("ideal");
}

void LeftRightAnimation::disableAllAnimation() {
    if (!myAnimator) {
        return;
    }
    myAnimator->setBool("leftturn", false);
    myAnimator->setBool("rightturn", false);
    myAnimator->setBool("ideal", false);
}

void LeftRightAnimation::showOnly(const char* pose) {
    if (!myAnimator) {
        return;
    }
    disableAllAnimation();
    myAnimator->setBool(pose, true);
}

}  // namespace levelplay
