#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/animation/AnimatorController.hpp"
#include "platform/engine/animation/AvatarIKGoal.hpp"

namespace engine {

class AnimationSystem;

// Runs an AnimatorController for one object: parameter values, the current state and how long
// it has played. The AnimationSystem advances it after each frame's late update and then runs
// the IK pass. Unknown parameter names are ignored quietly, so a model without a parameter
// simply does not react to it.
class Animator : public Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    bool hasParameter(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInt(std::string_view name, int value);
    int getInt(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // Jumps straight into a state by name; an unknown name leaves the state as it is.
    void play(std::string_view stateName);
    // The current state's name; empty without a controller.
    const std::string& currentState() const;
    bool isInState(std::string_view stateName) const { return currentState() == stateName; }
    // Seconds spent in the current state, and the same as a fraction of its clip length.
    float stateTime() const { return bound() ? stateTime_ : 0.0f; }
    float normalizedTime() const;
    // Back to the entry state with every parameter at its default.
    void reset();

    // This animator's copy of a state behaviour of type T (the first one, in state order).
    template <class T>
    T* getBehaviour() {
        bind();
        for (const auto& state : stateLogic_) {
            for (const auto& logic : state) {
                if (auto* found = dynamic_cast<T*>(logic.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Hand and foot goals: set during onAnimatorIK, read by the renderer.
    void setIKPosition(AvatarIKGoal goal, glm::vec3 position);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotation(AvatarIKGoal goal, glm::quat rotation);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    glm::vec3 ikPosition(AvatarIKGoal goal) const { return goalAt(goal).position; }
    float ikPositionWeight(AvatarIKGoal goal) const { return goalAt(goal).positionWeight; }
    glm::quat ikRotation(AvatarIKGoal goal) const { return goalAt(goal).rotation; }
    float ikRotationWeight(AvatarIKGoal goal) const { return goalAt(goal).rotationWeight; }

    // One step of the state machine: time advances by dt, then at most one transition fires.
    // The AnimationSystem calls it; tests without the system may too.
    void advance(float dt);
    // Calls onAnimatorIK(layer) on the enabled behaviours of this object.
    void runIKPass(int layer);

    void onEnable() override;
    void onDisable() override;
    ~Animator() override;

private:
    struct IKGoal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    const IKGoal& goalAt(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)]; }
    IKGoal& goalAt(AvatarIKGoal goal) { return ik_[static_cast<std::size_t>(goal)]; }
    // Takes the controller's defaults and entry state when the controller has changed.
    void bind();
    bool bound() const { return controller && bound_ == controller.get(); }
    // The stored value of a parameter of that type; null when there is none.
    float* slot(std::string_view name, AnimatorParameterType type);
    void store(std::string_view name, AnimatorParameterType type, float value);
    float read(std::string_view name, AnimatorParameterType type) const;
    bool fireTransition();
    void makeStateLogic();
    void notify(void (AnimatorStateBehaviour::*call)(Animator&, float));
    bool mayFire(const AnimatorController::CompiledTransition& t) const;
    bool conditionsHold(const AnimatorController::CompiledTransition& t) const;
    void consumeTriggers(const AnimatorController::CompiledTransition& t);
    void enterState(std::size_t state);
    void refreshIKReceivers();
    void callIKReceivers(int layer);

    friend class AnimationSystem;
    AnimationSystem* system_ = nullptr;

    const AnimatorController* bound_ = nullptr;
    std::vector<float> values_;
    std::size_t state_ = 0;
    float stateTime_ = 0.0f;
    std::vector<Behaviour*> ikReceivers_;
    bool ikWeighted_ = false;  // a goal weight was set since the last pass cleared them
    std::size_t ikComponentCount_ = 0;
    const AnimatorController* logicOf_ = nullptr;
    std::vector<std::vector<std::unique_ptr<AnimatorStateBehaviour>>> stateLogic_;
    bool entered_ = false;  // the current state's onStateEnter has run
    // A parameter or the state changed since the transitions were last tried. Without that, and
    // without a transition waiting on the state's time, none of them can fire: most of a crowd's
    // animators skip the search on most frames.
    bool unsettled_ = true;
    // Last, so that what every frame reads of a crowd's animators, which set no goals, shares
    // cache lines instead of lying on both sides of the goals.
    std::array<IKGoal, kAvatarIKGoalCount> ik_{};
};

}  // namespace engine
