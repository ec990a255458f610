/*
 * Checks how a heading, a unit direction on the ground plane, turns toward a target, becomes a
 * rotation and is made from a forward vector. The helpers work in degrees: one turns a yaw into a
 * ground direction, another builds a heading from it, and a third reads the yaw back through the
 * heading's rotation. Turn results therefore depend on both the turning and the rotation being
 * right.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/engine/navigation/Heading.hpp"

namespace {

// Yaw 0 gives (0, 1) and yaw 90 gives (1, 0), so the vec2's second part is world z and yaw grows
// from +z toward +x.
glm::vec2 groundOf(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), std::cos(r)};
}

engine::Heading facing(float yawDegrees) {
    return {groundOf(yawDegrees)};
}

// The yaw a heading's rotation turns +z to, in degrees.
float yawOf(const engine::Heading& h) {
    const glm::vec3 f = h.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // x comes before z so that this undoes groundOf: +z reads as 0 and +x as 90.
    return glm::degrees(std::atan2(f.x, f.z));
}

struct TurnCase {
    const char* name;
    float from;
    float toward;
    float limit;
    float expected;
};

class HeadingTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(HeadingTurn, TurnsTheShorterWayByAtMostTheLimit) {
    const TurnCase c = GetParam();
    const auto limit = engine::Heading::TurnLimit::ofRadians(glm::radians(c.limit));
    // The target's length must not matter: velocities are never unit vectors.
    const engine::Heading turned = facing(c.from).turnedToward(groundOf(c.toward) * 3.5f, limit);
    EXPECT_NEAR(yawOf(turned), c.expected, 0.01f);
    EXPECT_NEAR(glm::length(turned.direction), 1.0f, 1e-5f);
}

// From 170 to -170 the short way is 20 degrees across the back, so a limit of 5 ends at 175; going
// the long way would end at 165.
INSTANTIATE_TEST_SUITE_P(Cases, HeadingTurn,
                         ::testing::Values(TurnCase{"WithinTheLimitSnaps", 0, 10, 30, 10},
                                           TurnCase{"RightIsClamped", 0, 90, 30, 30},
                                           TurnCase{"LeftIsClamped", 0, -90, 30, -30},
                                           TurnCase{"AcrossTheBackTurnsTheShortWay", 170, -170, 5,
                                                    175},
                                           TurnCase{"HalfATurnReachesAnything", 0, 180, 180, 180},
                                           TurnCase{"NoLimitLeftKeepsTheHeading", 40, 100, 0, 40},
                                           TurnCase{"ExactlyAtTheLimit", 0, 45, 45, 45}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Heading, ATargetStraightBehindStillTurnsByTheWholeLimit) {
    const auto limit = engine::Heading::TurnLimit::ofRadians(glm::radians(20.0f));
    const engine::Heading turned = facing(0).turnedToward({0.0f, -2.0f}, limit);
    // Both ways round are equally short here, so either sign passes; only the size of the turn is
    // fixed.
    EXPECT_NEAR(std::abs(yawOf(turned)), 20.0f, 0.01f);
}

TEST(Heading, RotationFacesTheHeadingAllTheWayRound) {
    for (float yaw = -180.0f; yaw < 180.0f; yaw += 15.0f) {
        const glm::quat expected = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        const glm::quat got = facing(yaw).rotation();
        // A quaternion and its negative are the same rotation, so a dot product of -1 matches as
        // well as 1.
        EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-5f) << "yaw " << yaw;
    }
}

TEST(Heading, OfAForwardVectorIgnoresItsHeightAndFallsBackToPlusZ) {
    const engine::Heading tilted = engine::Heading::of({3.0f, 5.0f, 0.0f});
    EXPECT_NEAR(tilted.direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(tilted.direction.y, 0.0f, 1e-6f);
    // Straight up leaves nothing on the ground to normalise, hence the fixed +z answer.
    EXPECT_EQ(engine::Heading::of({0.0f, 1.0f, 0.0f}).direction, glm::vec2(0.0f, 1.0f));
}

}  // namespace
