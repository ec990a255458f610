#pragma once

#include <memory>

#include "platform/engine/animation/AnimatorController.hpp"

namespace scenes::gameplay {

// The state machines of the level's animated models, built once and shared.

// The predator: locomotion, run, jump, roll, eat/attack, swim, hurt and death. The death pose is
// left for idle once "Revive" is true.
std::shared_ptr<const engine::AnimatorController> predatorController();
// People and fighters: idle, walk, run, attack and the fall at death.
std::shared_ptr<const engine::AnimatorController> personController();
// Riders of jet skis and bikes: straight ahead, left turn, right turn.
std::shared_ptr<const engine::AnimatorController> riderController();

}  // namespace scenes::gameplay
