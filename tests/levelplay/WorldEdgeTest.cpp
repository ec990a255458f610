#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "levelplay/GamePlayz.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/motor/FollowCamera.hpp"
#include "platform/npc/Npc.hpp"
#include "tests/levelplay/LevelScene.hpp"

namespace {

using levelplay_test::componentOf;
using levelplay_test::LevelScene;

constexpr int kFramesPerSecond = 60;

engine::Object& firstActiveNamed(engine::Engine& engine, std::string_view name) {
    for (const auto& object : engine.objects()) {
        if (object->name() == name && object->activeInHierarchy()) {
            return *object;
        }
    }
    throw std::logic_error("nothing active named " + std::string(name));
}

glm::vec3 spawnOf(LevelScene& scene) {
    return scene.level().pos.at(static_cast<std::size_t>(scene.level().indexLevel - 1)).position;
}

// Whatever drops through the ground, wherever on the map, is standing on the map again within a
// second: the predator at the level's spawn, a loose prop where the level put it.
TEST(WorldEdge, AnythingBelowTheGroundIsBackWithinOneSecond) {
    for (int level : {1, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelScene scene(level);
        scene.stepFrames(10);
        engine::Object& predator = scene.predator();
        predator.transform().setPosition({60.0f, -3.0f, 60.0f});
        EXPECT_TRUE(scene.stepUntil(
            [&] { return glm::distance(predator.transform().position(), spawnOf(scene)) < 0.5f; },
            kFramesPerSecond));
        scene.stepSeconds(1.0);  // and it stays on the ground, with no speed left from the fall
        EXPECT_LT(glm::distance(predator.transform().position(), spawnOf(scene)), 0.5f);
        EXPECT_GT(predator.transform().position().y, -0.1f);
    }
    LevelScene village(4);
    village.stepFrames(10);
    engine::Object& crate = firstActiveNamed(village.engine(), "Crate");
    const glm::vec3 home = crate.transform().position();
    componentOf<engine::Rigidbody>(crate).isKinematic = false;  // shoved loose, then lost
    crate.transform().setPosition(home + glm::vec3(0.0f, -6.0f, 0.0f));
    EXPECT_TRUE(
        village.stepUntil([&] { return glm::distance(crate.transform().position(), home) < 0.5f; },
                          kFramesPerSecond));
}

// The predator walks a full circle round a hut, close to its walls, while the camera is turned
// both ways: at the end of every frame the camera is clear of every solid collider.
TEST(WorldEdge, CameraNeverEndsAFrameInsideACollider) {
    LevelScene scene(4);
    scene.stepFrames(10);
    engine::Engine& engine = scene.engine();
    const glm::vec3 hut = firstActiveNamed(engine, "Hut").transform().position();
    engine::Object& predator = scene.predator();
    engine::Object& camera = firstActiveNamed(engine, "Main Camera");
    auto& world = engine.services().get<engine::PhysicsWorld>();
    constexpr int kFrames = 8 * kFramesPerSecond;
    constexpr float kRadius = 4.2f;
    int blocked = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float a = 6.2831853f * static_cast<float>(frame) / kFrames;
        predator.transform().setPosition(hut + kRadius * glm::vec3(std::sin(a), 0.0f, std::cos(a)));
        predator.transform().setRotation(glm::angleAxis(a + 1.5708f, glm::vec3(0, 1, 0)));
        // The mouse turns it one way, then faster back (about 48 and 84 degrees a second).
        engine.input().addLook(frame < kFrames / 2 ? 2.0f : -3.5f, 0.0f);
        engine.step();
        const glm::vec3 eye = camera.transform().position();
        const auto inside = world.overlapSphere(eye, 0.05f);
        EXPECT_TRUE(inside.empty())
            << "frame " << frame << " inside " << inside.front()->object().name();
        const float toHead = glm::distance(eye, predator.transform().position());
        blocked += toHead < componentOf<motor::FollowCamera>(camera).distance ? 1 : 0;
        if (!inside.empty()) {
            break;
        }
    }
    EXPECT_GT(blocked, 0);  // the walk did take the hut between the camera and the predator
}

// A catch jolts the follow camera towards the predator, and the jolt dies away.
TEST(WorldEdge, ACatchPunchesTheCamera) {
    LevelScene scene(1);
    scene.stepFrames(10);
    auto& follow =
        componentOf<motor::FollowCamera>(firstActiveNamed(scene.engine(), "Main Camera"));
    EXPECT_EQ(follow.punchOffset(), 0.0f);
    npc::Npc& person = scene.firstNpc("Respawn");
    scene.putInJaws(person.object());
    ASSERT_TRUE(scene.stepUntil([&] { return follow.punchOffset() > 0.5f; }, 30));
    scene.stepSeconds(1.5);
    EXPECT_LT(follow.punchOffset(), 0.01f);
}

}  // namespace
