/*
 * Sets up an engine for NPC tests in which hits and deaths are written to vectors that a test can
 * inspect. The constructor provides the recording hooks as a service, and NPCs that a test adds
 * afterwards are created in that same engine. The recorded pointers refer to engine objects and
 * own nothing.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcHooks.hpp"
#include "tests/support/TestEngine.hpp"

namespace npc_test {

// An engine with the game's two hooks replaced by recorders, a player and helpers to place NPCs.
class NpcFixture : public ::testing::Test {
protected:
    struct Hit {
        npc::Npc* attacker;
        engine::Object* target;
        double time;
    };
    struct Death {
        npc::Npc* npc;
        bool deadFlagDuringHook;
        float health;
    };

    NpcFixture() : player(te->createObject("predator")) {
        player.setTag("Player");
        hooks = std::make_shared<npc::NpcHooks>();
        hooks->onHit = [this](npc::Npc& attacker, engine::Object& target) {
            hits.push_back({&attacker, &target, te->time().time()});
        };
        hooks->onDeath = [this](npc::Npc& dying) {
            // Copies the flag and the health during the call, so later changes to the NPC don't
            // alter the record.
            deaths.push_back({&dying, dying.dead(), dying.health});
        };
        te->services().provide(hooks);
    }

    npc::Npc& makeNpc(const std::string& name, glm::vec3 at,
                      npc::NpcKind kind = npc::NpcKind::Bystander) {
        engine::Object& o = te->createObject(name);
        o.transform().setPosition(at);
        auto& n = o.addComponent<npc::Npc>();
        n.kind = kind;
        return n;
    }

    // Must stay ahead of player: members are initialised in declaration order, and player's
    // initialiser calls this engine.
    testing_support::TestEngine te;
    engine::Object& player;
    std::shared_ptr<npc::NpcHooks> hooks;
    std::vector<Hit> hits;
    std::vector<Death> deaths;
};

}  // namespace npc_test
