/*
 * Puts fighter NPCs near a player and checks whom they target, when their hits land and how
 * projectiles carry those hits. The tests place a fighter, advance game time with runGameSeconds()
 * and read hits, where each entry has an attacker, a target and a time. The player is found by its
 * "Player" tag, so changing tags is how targets appear and vanish. Some projectile tests skip the
 * fighter's aim, fill in a shot by hand and call onTriggerEnter() directly; another lets the
 * physics world deliver the touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "platform/npc/NpcProjectile.hpp"
#include "platform/npc/NpcRegistry.hpp"
#include "tests/platform/npc/NpcFixture.hpp"

namespace {

using npc::NpcKind;
using npc::NpcState;
using npc_test::NpcFixture;

class NpcCombatTest : public NpcFixture {
protected:
    // The ranges are fixed so that the distance from the player at the origin decides the outcome:
    // 1.5 is within the attack range of 2, while 25 and 100 lie beyond the sight range of 20.
    npc::Npc& fighter(glm::vec3 at) {
        auto& f = makeNpc("Enemy", at, NpcKind::Fighter);
        f.attackRange = 2.0f;
        f.attackDamageInterval = 1.0f;
        f.sightRange = 20.0f;
        return f;
    }
};

TEST_F(NpcCombatTest, FighterInMeleeRangeHitsAtOnceAndThenEveryInterval) {
    auto& f = fighter({1.5f, 0.0f, 0.0f});
    // With one hit per second, 3.5 s has room for hits near 0, 1, 2 and 3 s; asking for three
    // leaves slack for the delay before the first.
    te->runGameSeconds(3.5);
    EXPECT_EQ(f.currentTarget.get(), &player);
    EXPECT_EQ(f.state(), NpcState::Attacking);
    ASSERT_GE(hits.size(), 3u);
    // The fighter may need one think interval to notice the player, plus two frames at 60 per
    // second.
    EXPECT_LE(hits.front().time, f.thinkInterval + 2.0 / 60.0);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        // Hits land on frames, so the gap may be off by one frame; the tiny extra term absorbs
        // rounding.
        EXPECT_NEAR(hits[i].time - hits[i - 1].time, 1.0, 1.0 / 60.0 + 1e-9);
    }
    for (const auto& h : hits) {
        EXPECT_EQ(h.attacker, &f);
        EXPECT_EQ(h.target, &player);
    }
    // It turned to face the player, who stands on its -X side.
    EXPECT_NEAR(f.transform().forward().x, -1.0f, 1e-4f);
}

TEST_F(NpcCombatTest, UntaggedPlayerIsDroppedAndFoundAgainByItsTag) {
    auto& f = fighter({1.5f, 0.0f, 0.0f});
    te->runGameSeconds(1.2);
    ASSERT_FALSE(hits.empty());

    // What the level does when the player dies or pauses: untag it, then clear every target.
    player.setTag("Untagged");
    for (npc::Npc* n : npc::activeNpcs(*te)) {
        n->clearTarget();
    }
    // Counted after the untagging, so any later increase would be a hit on a player who should be
    // left alone.
    const std::size_t hitsBefore = hits.size();
    te->runGameSeconds(3.0);
    EXPECT_EQ(hits.size(), hitsBefore);
    EXPECT_FALSE(f.currentTarget);

    // Nothing else is reset: the fighter has to pick the player up again from the tag alone, which
    // shows that clearTarget() does not stop it from searching.
    player.setTag("Player");
    te->runGameSeconds(1.0);
    EXPECT_EQ(f.currentTarget.get(), &player);
    EXPECT_GT(hits.size(), hitsBefore);
}

TEST_F(NpcCombatTest, TagChangeAloneEndsTheAttack) {
    auto& f = fighter({1.5f, 0.0f, 0.0f});
    te->runGameSeconds(0.5);
    ASSERT_EQ(f.state(), NpcState::Attacking);
    // Unlike the test above, this one never calls clearTarget(), so the fighter has to notice the
    // lost tag by itself.
    player.setTag("Untagged");
    const std::size_t hitsBefore = hits.size();
    te->runGameSeconds(2.5);
    EXPECT_EQ(hits.size(), hitsBefore);
    EXPECT_FALSE(f.currentTarget);
    EXPECT_NE(f.state(), NpcState::Attacking);
}

TEST_F(NpcCombatTest, PlayerOutOfSightIsIgnored) {
    auto& f = fighter({25.0f, 0.0f, 0.0f});
    te->runGameSeconds(2.0);
    EXPECT_FALSE(f.currentTarget);
    EXPECT_TRUE(hits.empty());
}

TEST_F(NpcCombatTest, DeactivatedOrRemovedPlayerIsDropped) {
    auto& f = fighter({1.5f, 0.0f, 0.0f});
    te->runGameSeconds(0.5);
    ASSERT_TRUE(f.currentTarget);
    player.setActive(false);
    te->runGameSeconds(0.5);
    EXPECT_FALSE(f.currentTarget);
    player.setActive(true);
    te->runGameSeconds(0.5);
    EXPECT_TRUE(f.currentTarget);
    // From here on only the fighter and the hit list are read, not the player. The fighter's
    // reference has to test as empty once its object has been removed.
    te->remove(player);
    const std::size_t hitsBefore = hits.size();
    te->runGameSeconds(2.0);
    EXPECT_FALSE(f.currentTarget);
    EXPECT_EQ(hits.size(), hitsBefore);
}

TEST_F(NpcCombatTest, DeadFighterStopsHitting) {
    auto& f = fighter({1.5f, 0.0f, 0.0f});
    te->runGameSeconds(0.5);
    // Exactly one hit fits: it comes soon after the start, and the next is due a full second
    // later.
    ASSERT_EQ(hits.size(), 1u);
    f.applyDamage(1000.0f, &player);
    te->runGameSeconds(3.0);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(NpcCombatTest, ShooterFiresAProjectileThatHitsThroughTheHook) {
    auto& f = fighter({0.0f, 0.0f, 10.0f});
    f.usesProjectile = true;
    f.attackRange = 12.0f;
    // Longer than the whole test runs, so a single shot is fired and the exact counts below hold.
    f.attackDamageInterval = 5.0f;
    // The 10 m flight takes about 0.71 s at 14 m/s, so after 0.3 s the shot exists but cannot have
    // arrived.
    te->runGameSeconds(0.3);
    ASSERT_EQ(f.state(), NpcState::Attacking);
    auto shots = te->findObjectsOfType<npc::NpcProjectile>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(shots[0]->object().getComponent<engine::SphereCollider>(), nullptr);
    EXPECT_TRUE(hits.empty());  // still on its way

    te->runGameSeconds(1.0);  // 10 m at 14 m/s
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].attacker, &f);
    EXPECT_EQ(hits[0].target, &player);
    EXPECT_TRUE(te->findObjectsOfType<npc::NpcProjectile>().empty());
}

TEST_F(NpcCombatTest, ProjectileHitsOnlyItsTargetAndExpiresWhenItMisses) {
    auto& f = fighter({100.0f, 0.0f, 0.0f});  // far out of sight: only its shot is in play
    engine::Object& shotObject =
        te->instantiate(npc::NpcProjectile::defaultTemplate(), glm::vec3(0.0f, 1.0f, 1.0f));
    auto* shot = shotObject.getComponent<npc::NpcProjectile>();
    ASSERT_NE(shot, nullptr);
    shot->shooter = engine::refTo(&f);
    shot->target = player.ref();
    shot->velocity = {0.0f, 0.0f, 14.0f};  // away from the player at the origin
    shot->lifetime = 1.0f;

    engine::Object& bystander = te->createObject("palm");
    auto& bark = bystander.addComponent<engine::SphereCollider>();
    // Called directly, since no physics world is installed here. The collider belongs to neither
    // the target nor a child of it, so the shot must not be used up.
    shot->onTriggerEnter(bark);  // something else in the way: flies on
    EXPECT_FALSE(shot->spent());

    // Just past the lifetime of 1.0 s: the shot has to be gone without having hit anyone.
    te->runGameSeconds(1.1);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(te->findObjectsOfType<npc::NpcProjectile>().empty());
}

TEST_F(NpcCombatTest, ProjectileTouchingTheTargetsColliderHits) {
    auto& f = fighter({100.0f, 0.0f, 0.0f});
    // The collider sits on a child of the player, so the projectile has to recognise its target
    // through the parent object.
    engine::Object& body = te->createObject("body", &player);
    auto& skin = body.addComponent<engine::SphereCollider>();
    // Placed 30 m away, and no time is run afterwards, so only the trigger call can cause the hit.
    engine::Object& shotObject =
        te->instantiate(npc::NpcProjectile::defaultTemplate(), glm::vec3(0.0f, 1.0f, 30.0f));
    auto* shot = shotObject.getComponent<npc::NpcProjectile>();
    shot->shooter = engine::refTo(&f);
    shot->target = player.ref();
    shot->onTriggerEnter(skin);
    EXPECT_TRUE(shot->spent());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, &player);
    shot->onTriggerEnter(skin);  // one shot, one hit
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(NpcCombatTest, ShotHitsThroughThePhysicsTriggerOnThePlayersCapsule) {
    // With a physics world in place the engine reports the touch itself, and the test makes no
    // call to onTriggerEnter().
    engine::PhysicsWorld::install(*te);
    player.addComponent<engine::CharacterController>();
    auto& f = fighter({0.0f, 0.0f, 10.0f});
    f.usesProjectile = true;
    f.attackRange = 12.0f;
    f.attackDamageInterval = 5.0f;
    f.aimHeight = 1.8f;  // the head, high on the capsule
    // Without the distance test only a touch of the trigger sphere can land the hit.
    f.projectileTemplate = engine::Template{"dart", [](engine::Object& root) {
                                                npc::NpcProjectile::makeTemplate().build(root);
                                                npc::NpcProjectile::equip(root).hitRadius = 0.0f;
                                            }};
    te->runGameSeconds(1.5);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, &player);
    EXPECT_TRUE(te->findObjectsOfType<npc::NpcProjectile>().empty());
}

TEST_F(NpcCombatTest, PlayerIsLookedUpOncePerFrameAndFollowsTagChanges) {
    auto& registry = npc::NpcRegistry::of(*te);
    EXPECT_EQ(registry.player(), &player);
    engine::Object& other = te->createObject("decoy");
    // The old tag is taken away before the new one is given, so two objects never carry it
    // together.
    player.setTag("Untagged");
    other.setTag("Player");
    // The registry is asked again only after a step, since a changed tag is promised to show from
    // the next frame and not within the current one.
    te->step();
    EXPECT_EQ(registry.player(), &other);
    other.setTag("Untagged");
    te->step();
    // With nobody tagged the result is null, so callers have to allow for a missing player.
    EXPECT_EQ(registry.player(), nullptr);
}

}  // namespace
