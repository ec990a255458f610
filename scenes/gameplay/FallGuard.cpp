#include "scenes/gameplay/FallGuard.hpp"

#include "levelplay/GamePlayz.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/motor/CharacterMotor.hpp"

namespace scenes::gameplay {

void FallGuard::onStart() {
    watchMovers();
}

// Only what can move can fall: agents (people, fighters, bikes) and bodies (loose props). The
// level's groups are switched on by now, so these are the level's own.
void FallGuard::watchMovers() {
    movers_.clear();
    for (auto* agent : engine().findObjectsOfType<engine::NavMeshAgent>()) {
        movers_.push_back({agent->object().ref(), agent->transform().position()});
    }
    // An object with both an agent and a body is listed twice with the same home, which merely
    // repeats the check.
    for (auto* body : engine().findObjectsOfType<engine::Rigidbody>()) {
        movers_.push_back({body->object().ref(), body->transform().position()});
    }
}

void FallGuard::onUpdate() {
    if (level && !level->players.empty() && level->players.front()) {
        engine::Object& predator = *level->players.front();
        if (predator.transform().position().y < floorHeight) {
            returnPredator(predator);
        }
    }
    // Each frame looks at a share of the rest, so that every mover is looked at within a few
    // frames: a fall takes longer than that to carry anything far below the ground, and a level's
    // crowd is hundreds of movers.
    const std::size_t share = (movers_.size() + kFramesPerRound - 1) / kFramesPerRound;
    for (std::size_t n = 0; n < share; ++n) {
        next_ = next_ + 1 < movers_.size() ? next_ + 1 : 0;
        const Watched& w = movers_[next_];
        if (w.object && w.object->activeInHierarchy() &&
            w.object->transform().position().y < floorHeight) {
            returnHome(w);
        }
    }
}

void FallGuard::returnPredator(engine::Object& predator) const {
    // indexLevel counts from 1. A value of 0 gives -1, which becomes a huge unsigned number, so
    // the single test below catches both ends of the range.
    const auto index = static_cast<std::size_t>(level->indexLevel - 1);
    if (index >= level->pos.size()) {
        return;
    }
    predator.transform().setPosition(level->pos[index].position);
    predator.transform().setRotation(level->pos[index].rotation);
    if (auto* motor = predator.getComponent<motor::CharacterMotor>()) {
        motor->stop();
    }
    engine().log().info("the predator fell off the map and is back at the spawn point");
}

void FallGuard::returnHome(const Watched& w) {
    engine::Object& mover = *w.object;
    if (auto* agent = mover.getComponent<engine::NavMeshAgent>();
        agent != nullptr && agent->enabled()) {
        // An active agent is told of the jump too, so that it carries on from home and not from
        // where it fell.
        agent->warp(w.home);
    }
    mover.transform().setPosition(w.home);
    if (auto* body = mover.getComponent<engine::Rigidbody>();
        body != nullptr && !body->isKinematic) {
        // Without this a loose body would arrive home still carrying the speed of its fall.
        body->setVelocity(glm::vec3(0.0f));
    }
}

}  // namespace scenes::gameplay
