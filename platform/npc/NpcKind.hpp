#pragma once

namespace npc {

// Bystanders wander and run from the predator; fighters go for it.
enum class NpcKind { Bystander, Fighter };

// What an NPC is doing, for the animation and for tests.
enum class NpcState { Idle, Wandering, Fleeing, Pursuing, Attacking, Dead };

}  // namespace npc
