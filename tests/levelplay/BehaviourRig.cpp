/*
 * Installs physics, animation and audio before any behaviour is added, and creates named, placed
 * objects that belong to the engine, so the returned references last only as long as those objects
 * do.
 */
#include "tests/levelplay/BehaviourRig.hpp"

#include "platform/engine/animation/AnimationSystem.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace levelplay_test {

BehaviourRig::BehaviourRig() {
    engine::PhysicsWorld::install(engine());
    engine::AnimationSystem::install(engine());
    engine::AudioSystem::install(engine());
}

engine::Object& BehaviourRig::make(std::string name, glm::vec3 position) {
    engine::Object& o = engine().createObject(std::move(name));
    o.transform().setPosition(position);
    return o;
}

}  // namespace levelplay_test
