/*
 * Fills the engine's service registry with what a level needs. Each step looks its type up first,
 * so a service registered beforehand is kept, not replaced, and only the gaps are filled.
 */
#include "scenes/gameplay/LevelServicesSetup.hpp"

#include <memory>

#include "levelplay/LevelNpcHooks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/AnimationSystem.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/navigation/NavMesh.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace scenes::gameplay {

void installLevelServices(engine::Engine& engine) {
    engine::Services& services = engine.services();
    if (services.find<engine::PhysicsWorld>() == nullptr) {
        engine::PhysicsWorld::install(engine);
    }
    if (services.find<engine::NavMesh>() == nullptr) {
        engine::NavMesh::install(engine);
    }
    if (services.find<engine::AnimationSystem>() == nullptr) {
        engine::AnimationSystem::install(engine);
    }
    if (services.find<engine::AudioSystem>() == nullptr) {
        engine::AudioSystem::install(engine);
    }
    // The hooks are handed to the registry directly, wrapped in a shared pointer, and are looked
    // up by the type npc::NpcHooks.
    if (services.find<npc::NpcHooks>() == nullptr) {
        services.provide(std::make_shared<npc::NpcHooks>(levelplay::makeLevelNpcHooks()));
    }
}

}  // namespace scenes::gameplay
