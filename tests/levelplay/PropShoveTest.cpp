#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/physics/Rigidbody.hpp"
#include "tests/levelplay/LevelScene.hpp"

namespace {

using levelplay_test::componentOf;
using levelplay_test::LevelScene;

// A loose prop lies still from the level's start, long enough to sleep in the physics world; the
// predator stepping up to it still sends it off.
TEST(PropShove, APropThatLayStillForSecondsIsShovedByThePredator) {
    LevelScene village(4);
    village.stepSeconds(3.0);
    engine::Object& crate = village.firstWithTag("Moveables");
    const glm::vec3 home = crate.transform().position();
    ASSERT_TRUE(componentOf<engine::Rigidbody>(crate).isKinematic);

    // Facing it from the west, with the crate where the jaws reach.
    engine::Transform& predator = village.predator().transform();
    predator.setRotation(glm::angleAxis(1.5708f, glm::vec3(0, 1, 0)));
    predator.setPosition(home - predator.forward() * 2.0f);
    village.stepSeconds(1.0);

    EXPECT_FALSE(componentOf<engine::Rigidbody>(crate).isKinematic);
    EXPECT_GT(glm::distance(crate.transform().position(), home), 0.3f);
}

}  // namespace
