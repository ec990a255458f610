/*
 * Ties NPC deaths and hits to the level through two free functions, which makeLevelNpcHooks packs
 * together for the NPC package. A counted death updates the level's counter and has the win
 * checked, while a hit is handed to the target's PlayerHealth, if it has one.
 */
#include "levelplay/LevelNpcHooks.hpp"

#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/npc/Npc.hpp"

namespace levelplay {
namespace {

constexpr float kNpcHit = 25.0f;

bool countedKind(const engine::Object& npcObject) {
    return npcObject.compareTag("Wolf") || npcObject.compareTag("Enemy") ||
           npcObject.compareTag("Respawn");
}

}  // namespace

void NpcDeathHook(npc::Npc& dying) {
    engine::Object& body = dying.object();
    if (!countedKind(body)) {
        return;
    }
    if (auto* level = dying.engine().findObjectOfType<GamePlayz>()) {
        // Lowered before the check so that CheckLevelSuccess sees this kill: the last one is
        // checked at 0, not 1.
        --level->countEnemies;
        level->CheckLevelSuccess();
    }
    minimap::removeMarkerOf(body);
}

void NpcHitHook(npc::Npc& attacker, engine::Object& target) {
    if (auto* health = target.getComponent<PlayerHealth>()) {
        health->DamagePlayer(kNpcHit);
        attacker.engine().log().info("damage");
    }
}

npc::NpcHooks makeLevelNpcHooks() {
    return npc::NpcHooks{NpcDeathHook, NpcHitHook};
}

}  // namespace levelplay
