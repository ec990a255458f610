#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TestEngine;

const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

struct Level {
    glm::vec3 position{0.0f};
    glm::quat rotation = kNoTurn;
    glm::vec3 scale{1.0f};
    // Set first and then replaced by the pose above, as a group that was turned and put back.
    bool undone = false;
};

struct Chain {
    std::string name;
    Level root;
    Level mid;
};

const glm::quat kTilt = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0)));
const glm::quat kRoll = glm::angleAxis(-1.1f, glm::vec3(0, 0, 1));

void place(engine::Transform& t, const Level& level) {
    if (level.undone) {
        t.setLocalRotation(kRoll);
        t.setLocalScale({2.0f, 3.0f, 0.5f});
    }
    t.setLocalPosition(level.position);
    t.setLocalRotation(level.rotation);
    t.setLocalScale(level.scale);
}

void expectNear(glm::vec3 a, glm::vec3 b) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a[i], b[i], 1e-4f) << "axis " << i;
    }
}

void expectSameTurn(glm::quat a, glm::quat b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// Groups that only move, that only turn, that only scale, and that were turned or scaled and put
// back: a leaf's world pose, read and written, must agree with the renderer's matrices and with
// the product of every rotation above it.
TEST(Transform, WorldPoseThroughGroupsThatMoveTurnOrScale) {
    const std::vector<Chain> chains = {
        {"moved only", {{4, 0, -2}}, {{1, 2, 3}}},
        {"root turned", {{4, 0, -2}, kTilt}, {{1, 2, 3}}},
        {"mid turned", {{4, 0, -2}}, {{1, 2, 3}, kRoll}},
        {"root scaled", {{4, 0, -2}, kNoTurn, {2.0f, 0.5f, 1.5f}}, {{1, 2, 3}}},
        {"both turned and scaled", {{4, 0, -2}, kTilt, {2, 2, 2}}, {{1, 2, 3}, kRoll, {1, 3, 1}}},
        {"turned and put back", {{4, 0, -2}, kNoTurn, glm::vec3(1), true}, {{1, 2, 3}}},
        {"mid put back under a turn",
         {{4, 0, -2}, kTilt},
         {{1, 2, 3}, kNoTurn, glm::vec3(1), true}},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.name);
        TestEngine e;
        engine::Object& root = e->createObject("root");
        engine::Object& mid = e->createObject("mid", &root);
        engine::Object& leaf = e->createObject("leaf", &mid);
        place(root.transform(), c.root);
        place(mid.transform(), c.mid);
        const glm::quat leafTurn = glm::angleAxis(0.4f, glm::vec3(0, 1, 0));
        leaf.transform().setLocalPosition({0.5f, -1.0f, 2.0f});
        leaf.transform().setLocalRotation(leafTurn);

        engine::Transform& t = leaf.transform();
        expectNear(t.position(), glm::vec3(t.worldMatrix()[3]));
        expectSameTurn(t.rotation(), c.root.rotation * c.mid.rotation * leafTurn);
        expectSameTurn(mid.transform().rotation(), c.root.rotation * c.mid.rotation);

        const glm::vec3 target(-7.0f, 5.0f, 11.0f);
        const glm::quat heading = glm::angleAxis(2.0f, glm::vec3(0, 1, 0));
        t.setPosition(target);
        t.setRotation(heading);
        expectNear(t.position(), target);
        expectSameTurn(t.rotation(), heading);
    }
}

// A person under the level's group, which only moves, is written and read back without a
// rounding step on the turn, and an unturned child shows its parent's turn.
TEST(Transform, UnderAGroupThatOnlyMovesATurnReadsBackAsWritten) {
    TestEngine e;
    engine::Object& group = e->createObject("group");
    group.transform().setLocalPosition({30.0f, 1.0f, -12.0f});
    engine::Object& person = e->createObject("person", &group);
    engine::Object& hat = e->createObject("hat", &person);
    const glm::quat heading = glm::angleAxis(1.3f, glm::vec3(0, 1, 0));
    person.transform().setRotation(heading);
    EXPECT_EQ(person.transform().rotation(), heading);
    EXPECT_EQ(person.transform().localRotation(), heading);
    EXPECT_EQ(hat.transform().rotation(), heading);
}

}  // namespace
