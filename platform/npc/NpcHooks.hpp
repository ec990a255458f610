#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace npc {

class Npc;

// The game's own steps inside the NPC routines, provided per engine as a service:
//   engine.services().provide(std::make_shared<npc::NpcHooks>(...))
// onDeath runs first in an NPC's death routine, inside the damage call that killed it.
// onHit deals one melee or projectile hit of an NPC to its target.
struct NpcHooks {
    std::function<void(Npc& dying)> onDeath;
    std::function<void(Npc& attacker, engine::Object& target)> onHit;
};

}  // namespace npc
