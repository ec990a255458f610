/*
 * Checks the models by their data, without drawing them. recipes() lists a build function for each
 * model with the size it may have, and several tests walk that list, building each model in a
 * fresh object of the fixture's engine. renderersUnder then collects the parts so that their
 * meshes, materials, distant builds and shadow meshes can be examined. The remaining tests take
 * the predator, the people and the vehicles one by one, for rules the list can't express: which
 * part is the body, how a seed picks a shirt, and where a rider sits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/render/ProceduralTextures.hpp"
#include "scenes/ShopScene.hpp"
#include "scenes/models/Bounds.hpp"
#include "scenes/models/Buildings.hpp"
#include "scenes/models/Creatures.hpp"
#include "scenes/models/Person.hpp"
#include "scenes/models/Plants.hpp"
#include "scenes/models/Props.hpp"
#include "scenes/models/Vehicles.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using models::Bounds;

// An object's own renderers come first, then those of its children, depth first. Two builds of one
// recipe therefore give their parts in the same order, which the mesh sharing test relies on to
// pair them by index.
std::vector<engine::MeshRenderer*> renderersUnder(engine::Object& root) {
    std::vector<engine::MeshRenderer*> all = root.getComponents<engine::MeshRenderer>();
    for (engine::Transform* child : root.transform().children()) {
        for (engine::MeshRenderer* r : renderersUnder(child->object())) {
            all.push_back(r);
        }
    }
    return all;
}

struct Recipe {
    const char* name;
    std::function<void(engine::Object&)> build;
    glm::vec3 smallest;  // the model's extent must lie between these
    glm::vec3 largest;
    // x is the lowest height allowed and y the highest, both in the model's own space.
    glm::vec2 bottom;  // where its lowest point may be (standing on the origin: about 0)
};

const std::vector<Recipe>& recipes() {
    // Built on the first call and shared by the tests from then on. Most models touch the ground
    // within 2 cm; the rock must reach at least 0.05 below it, so that no gap shows under its
    // uneven base.
    static const std::vector<Recipe> all = {
        {"predator",
         [](engine::Object& r) { models::buildPredator(r, "SkinTiger"); },
         {1.6f, 0.7f, 4.8f},
         {2.4f, 1.0f, 5.6f},
         {-0.02f, 0.02f}},
        {"wolf",
         [](engine::Object& r) { models::buildWolf(r); },
         {0.4f, 0.9f, 1.4f},
         {0.7f, 1.2f, 1.9f},
         {-0.02f, 0.02f}},
        {"standing person",
         [](engine::Object& r) { models::buildPerson(r, models::PersonLook::fromSeed(3)); },
         {0.5f, 1.65f, 0.25f},
         {0.8f, 1.9f, 0.5f},
         {-0.02f, 0.02f}},
        {"seated person",
         [](engine::Object& r) {
             // A seated person's origin is at the seat and not at the feet, so the legs hang 0.3
             // to 0.5 below it. That is what lets a rider be placed directly at a vehicle's seat
             // point.
             models::buildPerson(r, models::PersonLook::fromSeed(3), models::PersonPose::Seated);
         },
         {0.5f, 1.1f, 0.5f},
         {0.8f, 1.5f, 1.0f},
         {-0.5f, -0.3f}},
        {"palm tree",
         [](engine::Object& r) { models::buildPalmTree(r); },
         {4.0f, 6.0f, 4.0f},
         {8.0f, 7.5f, 8.0f},
         {-0.02f, 0.02f}},
        {"jungle tree",
         [](engine::Object& r) { models::buildJungleTree(r, 2); },
         {4.0f, 6.5f, 4.0f},
         {7.5f, 8.5f, 7.5f},
         {-0.2f, 0.02f}},
        {"bush",
         [](engine::Object& r) { models::buildBush(r, 1); },
         {1.5f, 1.0f, 1.5f},
         {3.0f, 1.6f, 3.0f},
         {-0.2f, 0.1f}},
        {"hut",
         [](engine::Object& r) { models::buildHut(r); },
         {7.0f, 4.5f, 7.0f},
         {8.5f, 5.5f, 8.5f},
         {-0.02f, 0.02f}},
        {"fence",
         [](engine::Object& r) { models::buildFence(r); },
         {1.9f, 0.95f, 0.1f},
         {2.1f, 1.05f, 0.2f},
         {-0.02f, 0.02f}},
        {"ball",
         [](engine::Object& r) { models::buildBall(r); },
         glm::vec3(0.75f),
         glm::vec3(0.85f),
         {-0.02f, 0.02f}},
        {"crate",
         [](engine::Object& r) { models::buildCrate(r); },
         glm::vec3(0.98f),
         glm::vec3(1.02f),
         {-0.02f, 0.02f}},
        {"rock",
         [](engine::Object& r) { models::buildRock(r, 5); },
         {1.6f, 0.9f, 1.5f},
         {2.8f, 1.8f, 2.6f},
         {-0.5f, -0.05f}},
        {"jet ski",
         [](engine::Object& r) {
             models::buildJetSki(r, {1, 0, 0, 1});
         },
         {0.8f, 0.9f, 2.6f},
         {1.2f, 1.2f, 3.1f},
         {-0.02f, 0.02f}},
        {"bike",
         [](engine::Object& r) {
             models::buildBike(r, {0, 0, 1, 1});
         },
         {0.7f, 1.1f, 1.6f},
         {1.0f, 1.35f, 2.1f},
         {-0.02f, 0.02f}},
    };
    return all;
}

class ModelRecipesTest : public ::testing::Test {
protected:
    // Makes a new object on each call, also for a recipe built before. The objects stay in the
    // fixture's engine, so the reference and the renderers found under it remain usable for the
    // rest of the test.
    engine::Object& build(const Recipe& recipe) {
        engine::Object& root = game_->createObject(recipe.name);
        recipe.build(root);
        return root;
    }
    testing_support::TestEngine game_;
};

TEST_F(ModelRecipesTest, EachModelHasRealWorldSizeAndStandsOnTheGround) {
    for (const Recipe& recipe : recipes()) {
        SCOPED_TRACE(recipe.name);
        engine::Object& root = build(recipe);
        // Where the model is put must not change its own measurements.
        root.transform().setPosition({40.0f, 3.0f, -7.0f});
        // Measured after the move on purpose: a measurement in world space would find the wolf's
        // lowest point near 3, far outside its -0.02..0.02.
        const Bounds bounds = Bounds::ofModel(root);
        // Empty bounds have no meaningful size, so the comparisons below would say nothing about
        // the model.
        ASSERT_FALSE(bounds.empty());
        const glm::vec3 size = bounds.size();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(size[axis], recipe.smallest[axis]) << "axis " << axis;
            EXPECT_LE(size[axis], recipe.largest[axis]) << "axis " << axis;
        }
        EXPECT_GE(bounds.min.y, recipe.bottom.x);
        EXPECT_LE(bounds.min.y, recipe.bottom.y);
    }
}

TEST_F(ModelRecipesTest, EveryPartDrawsSomethingWithATextureTheGamePaints) {
    for (const Recipe& recipe : recipes()) {
        SCOPED_TRACE(recipe.name);
        engine::Object& root = build(recipe);
        const auto parts = renderersUnder(root);
        ASSERT_FALSE(parts.empty());
        for (const engine::MeshRenderer* part : parts) {
            SCOPED_TRACE(part->object().name());
            // An ASSERT, because the next lines look inside the mesh.
            ASSERT_TRUE(part->mesh);
            EXPECT_FALSE(part->mesh->indices.empty());
            EXPECT_EQ(part->mesh->normals.size(), part->mesh->positions.size());
            // Fully opaque: the parts are solid, and none relies on blending.
            EXPECT_EQ(part->material.color.a, 1.0f);
            // A part may go without a texture and show its plain colour. If it does name one,
            // ProceduralTextures has to know the name.
            if (!part->material.mainTexture.empty()) {
                EXPECT_TRUE(engine::ProceduralTextures::has(part->material.mainTexture))
                    << part->material.mainTexture;
            }
        }
    }
}

TEST_F(ModelRecipesTest, ModelsOfAKindShareTheirMeshes) {
    for (const Recipe& recipe : recipes()) {
        SCOPED_TRACE(recipe.name);
        const auto first = renderersUnder(build(recipe));
        const auto second = renderersUnder(build(recipe));
        // Stops here on a mismatch, since the loop indexes both lists with one counter.
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            // Compares addresses, not contents: two equal copies would fail. Sharing is what keeps
            // a crowd from holding its geometry once for each member.
            EXPECT_EQ(first[i]->mesh.get(), second[i]->mesh.get());
        }
    }
}

// What a level has many of is drawn from coarser builds far off. Each build has fewer triangles
// than the one before it, takes over farther out, and keeps to the full build's box (round
// shapes with fewer corners may bulge a little past it).
TEST_F(ModelRecipesTest, TheCrowdsModelsHaveCoarserBuildsForFarOff) {
    // Models that must have distant builds. They are matched by recipe name, so renaming a recipe
    // without changing this set would silently drop the demand. Other models may have distant
    // builds too, and these are then held to the same rules.
    const std::set<std::string> crowd{
        "wolf", "standing person", "seated person", "palm tree", "jungle tree", "bush", "bike"};
    for (const Recipe& recipe : recipes()) {
        SCOPED_TRACE(recipe.name);
        int withBuilds = 0;
        for (const engine::MeshRenderer* part : renderersUnder(build(recipe))) {
            SCOPED_TRACE(part->object().name());
            const Bounds full = Bounds::ofMesh(*part->mesh);
            // A tenth of the full size on each axis: a part 2 units wide may reach 0.2 past either
            // side.
            const glm::vec3 slack = full.size() * 0.1f;
            withBuilds += part->mesh->distant ? 1 : 0;
            // Walks the chain from the full mesh outwards. Triangle counts and distances are
            // compared with the step before, but the box with the full mesh, so small bulges can't
            // add up along the chain.
            for (const engine::Mesh* near = part->mesh.get(); near->distant;
                 near = near->distant.get()) {
                const engine::Mesh& far = *near->distant;
                EXPECT_LT(far.indices.size(), near->indices.size());
                EXPECT_EQ(far.normals.size(), far.positions.size());
                // The distance is kept on the nearer mesh and says where its distant build takes
                // over.
                EXPECT_GT(near->distantFrom, 0.0f);
                // The last build has nothing after it, so its own distance has no meaning and
                // isn't checked.
                if (far.distant) {
                    EXPECT_GT(far.distantFrom, near->distantFrom);
                }
                const Bounds b = Bounds::ofMesh(far);
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_GE(b.min[axis], full.min[axis] - slack[axis]) << "axis " << axis;
                    EXPECT_LE(b.max[axis], full.max[axis] + slack[axis]) << "axis " << axis;
                }
            }
        }
        if (crowd.contains(recipe.name)) {
            // One part with a distant build is enough; small parts may do without.
            EXPECT_GT(withBuilds, 0);
        }
    }
}

// A crowd's shadows cost a draw a person: the body casts one mesh that holds every part, and the
// other parts cast none.
TEST_F(ModelRecipesTest, APersonCastsOneShadowOfItsWholeBody) {
    for (const models::PersonPose pose :
         {models::PersonPose::Standing, models::PersonPose::Seated}) {
        engine::Object& person = game_->createObject("Person");
        models::buildPerson(person, models::PersonLook::fromSeed(3), pose);
        const auto parts = renderersUnder(person);
        Bounds whole;
        const engine::MeshRenderer* caster = nullptr;
        for (const engine::MeshRenderer* part : parts) {
            // The box around all the parts, taken straight from their meshes without the objects'
            // transforms. The comparison below therefore needs the parts to be modelled in one
            // common space.
            whole.include(Bounds::ofMesh(*part->mesh));
            if (part->castShadows) {
                // caster is still null at the first casting part. A second one finds it set, and
                // the failure names that part.
                EXPECT_EQ(caster, nullptr) << "a second part casts: " << part->object().name();
                caster = part;
            }
        }
        ASSERT_NE(caster, nullptr);
        // The shadow is drawn from a mesh of its own, not from the visible body mesh, which lacks
        // the other parts.
        ASSERT_TRUE(caster->mesh->shadowCaster);
        const Bounds shadow = Bounds::ofMesh(*caster->mesh->shadowCaster);
        // The shadow mesh may be simpler than the parts it stands for, so its edges can be off by
        // a tenth of the person's size on each axis.
        const glm::vec3 slack = whole.size() * 0.1f;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(shadow.min[axis], whole.min[axis], slack[axis]) << "axis " << axis;
            EXPECT_NEAR(shadow.max[axis], whole.max[axis], slack[axis]) << "axis " << axis;
        }
    }
}

TEST_F(ModelRecipesTest, PredatorBodyIsOneSkinnedMeshFromSnoutToTail) {
    engine::Object& root = game_->createObject("Predator");
    // buildPredator hands back the body's renderer; the checks below compare addresses with it, so
    // they show it is the very same component and not just a similar one.
    auto& body = models::buildPredator(root, std::string(scenes::kShopSkins[4].texture));
    // The level and the shop re-skin the first skinned renderer they find: it must be the body.
    EXPECT_EQ(root.getComponentInChildren<engine::SkinnedMeshRenderer>(true), &body);
    EXPECT_EQ(body.material.mainTexture, scenes::kShopSkins[4].texture);
    EXPECT_EQ(body.material.color, glm::vec4(1.0f)) << "the skin's own colours show unchanged";
    const Bounds whole = Bounds::ofModel(root);
    const Bounds skin = Bounds::ofMesh(*body.mesh);
    // The body alone is as long and as wide as the whole model, to within 5 cm, so no separate
    // part sticks out past the snout, tail or sides. Height is left out.
    EXPECT_NEAR(skin.size().z, whole.size().z, 0.05f);
    EXPECT_NEAR(skin.size().x, whole.size().x, 0.05f);
    // Head forward: the teeth are in front of the middle, the tail reaches further behind.
    engine::Object* teeth = nullptr;
    // Looks at direct children only, so the teeth must hang right under the root. The pointer
    // stays null if no child has that name.
    for (engine::Transform* child : root.transform().children()) {
        if (child->object().name() == "Teeth") {
            teeth = &child->object();
        }
    }
    ASSERT_NE(teeth, nullptr);
    EXPECT_GT(Bounds::ofModel(*teeth).min.z, 1.0f);
    // With the snout at z = 2, for example, the tail tip would have to lie beyond -2. Swapping
    // front and back would break this check as well as the one on the teeth.
    EXPECT_LT(whole.min.z, -whole.max.z);
}

TEST_F(ModelRecipesTest, ShirtColourFollowsTheSeedAndDressesTheBody) {
    std::set<std::tuple<float, float, float>> shirts;
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        const models::PersonLook look = models::PersonLook::fromSeed(seed);
        // Neighbouring seeds must differ, as people numbered one after another tend to stand
        // together. Seed 7 is compared with 8, one past the loop.
        EXPECT_NE(look.shirt, models::PersonLook::fromSeed(seed + 1).shirt) << seed;
        EXPECT_EQ(look.shirt, models::PersonLook::fromSeed(seed).shirt) << "stable per seed";
        shirts.insert({look.shirt.r, look.shirt.g, look.shirt.b});
        engine::Object& person = game_->createObject("Person");
        auto& body = models::buildPerson(person, look);
        // The shirt is the body's material colour, so recolouring that one renderer dresses the
        // person.
        EXPECT_EQ(body.material.color, look.shirt);
        EXPECT_EQ(person.getComponentInChildren<engine::SkinnedMeshRenderer>(true), &body);
    }
    // Eight seeds may repeat a colour twice at the most.
    EXPECT_GE(shirts.size(), 6u) << "a crowd should not be dressed alike";
    const glm::vec4 camouflage(0.25f, 0.3f, 0.15f, 1.0f);
    // wearing swaps the shirt and leaves the rest of the look: the skin still has to be the one
    // seed 2 gives.
    const models::PersonLook hunter = models::PersonLook::fromSeed(2).wearing(camouflage);
    EXPECT_EQ(hunter.shirt, camouflage);
    EXPECT_EQ(hunter.skin, models::PersonLook::fromSeed(2).skin);
}

TEST_F(ModelRecipesTest, RidersSitOnTheirSeatsWithinReachOfTheGrips) {
    // seat and grip are points in the vehicle's own space, so they can be compared directly with
    // the bounds of the model.
    struct Ride {
        const char* name;
        std::function<void(engine::Object&)> build;
        glm::vec3 seat;
        glm::vec3 grip;
    };
    const Ride rides[] = {
        {"jet ski", [](engine::Object& r) { models::buildJetSki(r, glm::vec4(1)); },
         models::jetSkiSeat(), models::jetSkiRightGrip()},
        {"bike", [](engine::Object& r) { models::buildBike(r, glm::vec4(1)); }, models::bikeSeat(),
         models::bikeRightGrip()},
    };
    for (const Ride& ride : rides) {
        SCOPED_TRACE(ride.name);
        engine::Object& vehicle = game_->createObject(ride.name);
        ride.build(vehicle);
        // Taken with no rider aboard, so the box is that of the vehicle alone.
        const Bounds body = Bounds::ofModel(vehicle);
        // High enough for hanging legs: a seated person reaches up to 0.5 below the seat, and the
        // vehicle's bottom must be lower still.
        EXPECT_GT(ride.seat.y, body.min.y + 0.5f);
        EXPECT_LT(ride.seat.y, body.max.y);
        EXPECT_GT(ride.seat.z, body.min.z);
        EXPECT_LT(ride.seat.z, body.max.z);
        // Ahead of and above the seat, no further than a seated arm reaches, on the vehicle.
        const glm::vec3 reach = ride.grip - ride.seat;
        // +Z is forward, so the rider has to lean or reach ahead to the grip and can't hold it
        // beside the hip.
        EXPECT_GT(reach.z, 0.3f);
        EXPECT_GT(reach.y, 0.0f);
        EXPECT_LT(glm::length(reach), 1.3f);
        // +X is the rider's right. The grip must be on that side and not past the vehicle's widest
        // point.
        EXPECT_GT(ride.grip.x, 0.0f);
        EXPECT_LE(ride.grip.x, body.max.x);
    }
}

}  // namespace
