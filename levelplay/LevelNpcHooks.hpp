#pragma once

#include "platform/npc/NpcHooks.hpp"

namespace engine {
class Object;
}

namespace levelplay {

// The game's steps inside the NPC package: the death hook counts the kill of every "Wolf",
// "Enemy" and "Respawn" NPC however it died; the hit hook deals a fixed 25 points to the
// predator for any NPC's hit.
void NpcDeathHook(npc::Npc& dying);
void NpcHitHook(npc::Npc& attacker, engine::Object& target);
npc::NpcHooks makeLevelNpcHooks();

}  // namespace levelplay
