#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace levelplay {

// A rider's pose: the turn flags choose the left, right or straight pose, and the hands are held
// on the handlebar points by inverse kinematics.
class LeftRightAnimation : public engine::Behaviour {
public:
    static inline engine::Ref<LeftRightAnimation> ins;

    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::Object> leftIk;
    engine::Ref<engine::Object> rightIK;
    int IK_rightWeight = 1;
    int IK_leftWeight = 1;
    bool right = false;
    bool left = false;

    void Left();
    void Right();
    void Up();
    void Down();
    void disableAllAnimation();

    void onCreate() override;
    void onUpdate() override;
    void onAnimatorIK(int layer) override;

private:
    void showOnly(const char* pose);
};

}  // namespace levelplay
