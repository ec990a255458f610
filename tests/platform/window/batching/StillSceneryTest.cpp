/*
 * Drives a StillScenery with real renderers and checks which of them its batches take over, when
 * they join and leave, and what the merged meshes hold. The fixture keeps its own list of
 * renderers and runs it through beginFrame, visit and endFrame, so a test decides what a frame
 * sees by editing that list. Most tests run kStillFrames + 2 frames first, the shortest run after
 * which a renderer seen from the first frame is drawn by a batch. They then change something, run
 * another frame and look at the cells.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/window/StillScenery.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using window::StillScenery;

// Renderers on a headless engine, walked as the scene renderer walks them each frame.
class StillSceneryTest : public ::testing::Test {
protected:
    // The reference returned is to the live component, so a test can still change the renderer
    // before its first walk or between frames.
    engine::MeshRenderer& place(glm::vec3 at, glm::vec4 color = glm::vec4(1.0f),
                                std::shared_ptr<const engine::Mesh> mesh = engine::Mesh::box()) {
        engine::Object& thing = game_->createObject("Thing");
        thing.transform().setPosition(at);
        auto& r = thing.addComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.material.color = color;
        walked_.push_back(&r);
        return r;
    }

    // One frame's walk; what the batches drew in it.
    std::set<const engine::MeshRenderer*> frame() {
        // A true from visit means a batch draws this renderer in the current frame. The index
        // passed is its place in the walk, which the order of the batches follows.
        std::set<const engine::MeshRenderer*> batched;
        still_.beginFrame();
        for (std::size_t i = 0; i < walked_.size(); ++i) {
            if (still_.visit(*walked_[i], i)) {
                batched.insert(walked_[i]);
            }
        }
        still_.endFrame();
        return batched;
    }
    // Hands back the last frame's set alone, so a renderer batched earlier and dropped since does
    // not show up in it.
    std::set<const engine::MeshRenderer*> frames(int n) {
        std::set<const engine::MeshRenderer*> last;
        for (int i = 0; i < n; ++i) {
            last = frame();
        }
        return last;
    }
    // Triangles of every batch of every cell: what the batches draw near the camera.
    std::size_t batchedTriangles() const {
        // Counts the nearest build of each batch; coarser builds hanging from distant are left
        // out.
        std::size_t n = 0;
        for (const auto& [key, cell] : still_.cells()) {
            for (const StillScenery::Batch& b : cell.batches) {
                n += b.mesh->indices.size() / 3;
            }
        }
        return n;
    }
    // Takes the renderer out of the walk only. Its object lives on in the engine, so the reference
    // stays usable.
    void forget(const engine::MeshRenderer& r) { std::erase(walked_, &r); }

    // The scenery is declared after the engine and so is destroyed before it, while the renderers
    // it was shown still exist.
    testing_support::TestEngine game_;
    StillScenery still_;
    std::vector<engine::MeshRenderer*> walked_;
};

// Six faces of two triangles each.
constexpr std::size_t kBoxTriangles = 12;

TEST_F(StillSceneryTest, WhatStandsStillIsBatchedAfterAWhileAndNotBefore) {
    engine::MeshRenderer& box = place({3, 0, 5});
    // Seen first, then still for as many frames again: it waits from that walk on, and is
    // batched before the next.
    EXPECT_TRUE(frames(StillScenery::kStillFrames + 1).empty());
    EXPECT_TRUE(still_.cells().empty());
    EXPECT_EQ(frame(), std::set<const engine::MeshRenderer*>{&box});
    ASSERT_EQ(still_.cells().size(), 1u);
    const StillScenery::Cell& cell = still_.cells().begin()->second;
    ASSERT_EQ(cell.batches.size(), 1u);
    const engine::Mesh& merged = *cell.batches[0].mesh;
    EXPECT_EQ(merged.indices.size() / 3, kBoxTriangles);
    // In world coordinates: the box's corners lie round where it stands.
    for (const glm::vec3& p : merged.positions) {
        // A corner of a unit box is half a unit from the centre on each axis: sqrt(3 * 0.25) =
        // sqrt(0.75).
        EXPECT_NEAR(glm::distance(p, glm::vec3(3, 0, 5)), std::sqrt(0.75f), 1e-5f);
    }
    EXPECT_NEAR(glm::distance(cell.centre, glm::vec3(3, 0, 5)), 0.0f, 1e-5f);
    EXPECT_EQ(still_.batchedRenderers(), 1);
}

TEST_F(StillSceneryTest, OneBatchPerLookAndSquare) {
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    place({1, 0, 1}, red);
    place({4, 0, 2}, red);
    place({2, 0, 6}, blue);
    place({StillScenery::kCellSize * 3.0f, 0, 1}, red);  // another square
    frames(StillScenery::kStillFrames + 2);
    ASSERT_EQ(still_.cells().size(), 2u);
    std::vector<std::size_t> batchesPerCell;
    for (const auto& [key, cell] : still_.cells()) {
        batchesPerCell.push_back(cell.batches.size());
    }
    // Relies on the order in which cells are iterated: the square near the origin, with a red and
    // a blue batch, comes before the one three squares along X.
    EXPECT_EQ(batchesPerCell, (std::vector<std::size_t>{2, 1}));
    const StillScenery::Cell& first = still_.cells().begin()->second;
    EXPECT_EQ(first.batches[0].material.color, red);  // first in the walk, first in order
    EXPECT_EQ(first.batches[0].mesh->indices.size() / 3, 2 * kBoxTriangles);
    // Red was first met at index 0 of the walk and blue at index 2.
    EXPECT_LT(first.batches[0].order, first.batches[1].order);
    EXPECT_EQ(batchedTriangles(), 4 * kBoxTriangles);
}

// Whatever happens to a batched renderer, it is out of the batch in the same frame, and back in
// once it has stood still again.
TEST_F(StillSceneryTest, ARendererThatChangesLeavesItsBatchAtOnce) {
    struct Case {
        const char* what;
        void (*change)(engine::MeshRenderer&);
    };
    const Case cases[] = {
        {"moved",
         [](engine::MeshRenderer& r) {
             r.transform().translate({0.5f, 0, 0});
         }},
        {"its parent moved",
         [](engine::MeshRenderer& r) {
             // A lambda turned into a plain function pointer can capture nothing, so the engine is
             // reached through the renderer. The holder has no renderer and is not walked: the
             // change must be noticed from the child's world placement.
             engine::Object& holder = r.object().engine().createObject("Holder");
             r.transform().setParent(&holder.transform());
             holder.transform().translate({0, 1, 0});
         }},
        {"recoloured",
         [](engine::MeshRenderer& r) {
             r.material.color = {0, 1, 0, 1};
         }},
        {"retextured", [](engine::MeshRenderer& r) { r.material.mainTexture = "Wood"; }},
        {"given another mesh", [](engine::MeshRenderer& r) { r.mesh = engine::Mesh::sphere(8); }},
        {"no longer casting", [](engine::MeshRenderer& r) { r.castShadows = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MeshRenderer& stays = place({0, 0, 0});
        engine::MeshRenderer& changes = place({2, 0, 0});
        ASSERT_EQ(frames(StillScenery::kStillFrames + 2).size(), 2u);
        c.change(changes);
        EXPECT_EQ(frame(), std::set<const engine::MeshRenderer*>{&stays});
        // The batch is already rebuilt without the changed renderer, so nothing is drawn twice in
        // that frame.
        EXPECT_EQ(batchedTriangles(), kBoxTriangles);
        // The frame above counts as the first sight of the changed state. These kStillFrames + 1
        // bring it to kStillFrames + 2, as for a new renderer.
        EXPECT_EQ(frames(StillScenery::kStillFrames + 1).size(), 2u);
        // Empties the scenery so that the next case can use the same two places without leftovers.
        forget(stays);
        forget(changes);
        frame();
        EXPECT_TRUE(still_.cells().empty());
    }
}

TEST_F(StillSceneryTest, ARendererNoLongerWalkedLeavesItsBatch) {
    engine::MeshRenderer& a = place({0, 0, 0});
    engine::MeshRenderer& b = place({2, 0, 0});
    frames(StillScenery::kStillFrames + 2);
    ASSERT_EQ(batchedTriangles(), 2 * kBoxTriangles);
    forget(b);  // switched off, made inactive or removed: the scene renderer walks past it
    EXPECT_EQ(frame(), std::set<const engine::MeshRenderer*>{&a});
    EXPECT_EQ(batchedTriangles(), kBoxTriangles);
    forget(a);
    frame();
    EXPECT_TRUE(still_.cells().empty());
    EXPECT_EQ(still_.batchedRenderers(), 0);
}

TEST_F(StillSceneryTest, SomethingAsBigAsTheHillsIsNeverBatched) {
    engine::MeshRenderer& hills = place({0, 0, 0});
    // The unit box becomes 2.5 times the limit along each edge. Even half an edge, 1.25 times the
    // limit, is over it.
    hills.transform().setLocalScale(glm::vec3(StillScenery::kLargestMember * 2.5f));
    place({5, 0, 5});
    // Well past the usual wait, so the big one is missing because of its size and not because it
    // is still waiting.
    const auto batched = frames(StillScenery::kStillFrames * 3);
    EXPECT_EQ(batched.size(), 1u);
    EXPECT_FALSE(batched.contains(&hills));
}

TEST_F(StillSceneryTest, ASquareCastsTheCoarsestBuildsOfWhatCastsShadows) {
    // A plane and a box have different index counts, so the caster's size tells which build went
    // into it.
    auto far = std::make_shared<engine::Mesh>(*engine::Mesh::plane());
    auto near = std::make_shared<engine::Mesh>(*engine::Mesh::box());
    near->distant = far;
    near->distantFrom = 10.0f;
    place({0, 0, 0}, glm::vec4(1.0f), near);
    place({2, 0, 0}, glm::vec4(1.0f), near);
    place({4, 0, 0}, glm::vec4(1.0f), near).castShadows = false;
    frames(StillScenery::kStillFrames + 2);
    ASSERT_EQ(still_.cells().size(), 1u);
    const StillScenery::Cell& cell = still_.cells().begin()->second;
    ASSERT_EQ(cell.batches.size(), 1u) << "the shadows are cast by the square, not its look";
    EXPECT_EQ(cell.batches[0].mesh->indices.size() / 3, 3 * kBoxTriangles);
    ASSERT_TRUE(cell.caster);
    // Two of the three cast, so two coarsest builds are merged, while the batch above holds all
    // three boxes.
    EXPECT_EQ(cell.caster->indices.size(), 2 * far->indices.size());
    EXPECT_FALSE(cell.caster->distant);
}

TEST_F(StillSceneryTest, AWholeSceneSettlingAtOnceIsBatchedOverAFewFrames) {
    // Two full steps and one square over, to show a last frame with less than a full step to do.
    const int squares = static_cast<int>(StillScenery::kJoiningCellsPerFrame) * 2 + 1;
    for (int i = 0; i < squares; ++i) {
        // One unit in from the square's edge, so each box falls in a square of its own.
        place({StillScenery::kCellSize * static_cast<float>(i) + 1.0f, 0, 1});
    }
    // Ends with everything waiting and nothing batched yet, so the first frame counted below is
    // the first in which squares join.
    frames(StillScenery::kStillFrames + 1);
    std::vector<std::size_t> cellsPerFrame;
    for (int i = 0; i < 4; ++i) {
        frame();
        cellsPerFrame.push_back(still_.cells().size());
    }
    // With a step of 4, say, there would be 9 squares and the counts would run 4, 8, 9, 9. The
    // fourth frame shows that the number then holds.
    const std::size_t step = StillScenery::kJoiningCellsPerFrame;
    EXPECT_EQ(cellsPerFrame,
              (std::vector<std::size_t>{step, 2 * step, 2 * step + 1, 2 * step + 1}));
}

}  // namespace
