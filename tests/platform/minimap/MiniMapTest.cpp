/*
 * Checks which markers a round map shows, where it puts them and what ground it paints beneath
 * them. The fixture builds a map with a range of 50 under a canvas and centres it on a predator at
 * the origin; tests then place markers and ask the map for its list, its placements or its view.
 * On the map the centre is 0 and the range is 1, with +y up, turned by the predator's heading
 * unless that is switched off. The last two tests use the ground picture alone, where a point's
 * second coordinate is world z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/minimap/MapPicture.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using minimap::MapMarker;

class MiniMapTest : public ::testing::Test {
protected:
    MiniMapTest() : overlay(te->createObject("map")), predator(te->createObject("predator")) {
        canvas = &overlay.addComponent<engine::Canvas>();
        // The map's object is a child of the canvas object, and the map shows markers while that
        // canvas is enabled.
        map = &te->createObject("mapView", &overlay).addComponent<minimap::MiniMap>();
        map->center = predator.ref();
        map->range = 50.0f;
    }

    MapMarker& prey(const char* name, glm::vec3 at) {
        engine::Object& o = te->createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<MapMarker>();
    }

    bool shows(const MapMarker& m) const {
        auto all = map->markers();
        return std::find(all.begin(), all.end(), &m) != all.end();
    }

    // Must stay ahead of the two references: members are initialised in the order they are
    // declared, and both are created through it.
    testing_support::TestEngine te;
    engine::Object& overlay;
    engine::Object& predator;
    engine::Canvas* canvas = nullptr;
    minimap::MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, ShowsMarkersWithinRangeOfTheCentre) {
    auto& near = prey("person", {10.0f, 0.0f, 10.0f});
    // Lies exactly 50 away on the ground, so the range includes its own limit; with height counted
    // it would be about 58 away and drop out.
    auto& edge = prey("edge", {0.0f, 30.0f, 50.0f});  // height does not count
    auto& far = prey("far", {40.0f, 0.0f, 40.0f});
    EXPECT_TRUE(shows(near));
    EXPECT_TRUE(shows(edge));
    EXPECT_FALSE(shows(far));

    map->center = {};  // no centre: the whole map
    EXPECT_TRUE(shows(far));

    std::vector<MapMarker*> kept{&far};  // a list kept between frames is refilled, not added to
    map->center = predator.ref();
    // `far` is out of range again by now, so an entry left over in the list would show up as a
    // difference.
    map->collectMarkers(kept);
    EXPECT_EQ(kept, map->markers());
}

TEST_F(MiniMapTest, RemovedMarkerStopsShowingAtOnceAndTheObjectLivesOn) {
    auto& m = prey("person", {1.0f, 0.0f, 1.0f});
    // Removal takes effect without a frame in between, leaves the marker's object active, and is
    // kept apart from the enabled switch.
    m.removeMarker();
    EXPECT_TRUE(m.removed());
    EXPECT_FALSE(shows(m));
    EXPECT_FALSE(map->mapPosition(m).has_value());
    EXPECT_TRUE(m.object().activeSelf());

    m.setEnabled(false);  // switching it back on does not bring a removed marker back
    m.setEnabled(true);
    EXPECT_FALSE(shows(m));
}

TEST_F(MiniMapTest, RemoveMarkerOfFindsTheMarkerOnAChild) {
    engine::Object& jetski = te->createObject("jetski");
    engine::Object& icon = te->createObject("icon", &jetski);
    auto& m = icon.addComponent<MapMarker>();
    EXPECT_TRUE(shows(m));
    // The search goes down from the parent to its child, and the result says whether a marker was
    // found.
    EXPECT_TRUE(minimap::removeMarkerOf(jetski));
    EXPECT_FALSE(shows(m));

    engine::Object& rock = te->createObject("rock");
    EXPECT_FALSE(minimap::removeMarkerOf(rock));
}

TEST_F(MiniMapTest, HiddenCanvasOrInactiveMarkerShowsNothing) {
    auto& m = prey("person", {1.0f, 0.0f, 1.0f});
    // No frame runs between these switches and the checks: canvas and object state count as they
    // are when the map is asked, and both can be switched back, unlike a removal.
    canvas->setEnabled(false);
    EXPECT_FALSE(map->showing());
    EXPECT_TRUE(map->markers().empty());
    canvas->setEnabled(true);
    EXPECT_TRUE(shows(m));

    m.object().setActive(false);
    EXPECT_FALSE(shows(m));
    m.object().setActive(true);
    EXPECT_TRUE(shows(m));
}

TEST(MiniMapWithoutCanvas, ShowsNothing) {
    testing_support::TestEngine te;
    auto& map = te->createObject("map").addComponent<minimap::MiniMap>();
    te->createObject("person").addComponent<MapMarker>();
    EXPECT_FALSE(map.showing());
    EXPECT_TRUE(map.markers().empty());
}

TEST_F(MiniMapTest, RemovedObjectsLeaveTheMap) {
    auto& a = prey("a", {1.0f, 0.0f, 0.0f});
    prey("b", {2.0f, 0.0f, 0.0f});
    auto& c = prey("c", {3.0f, 0.0f, 0.0f});
    te->remove(a.object());
    // The frame lets the removal go through; after it the test goes by name and no longer uses
    // `a`.
    te->step();
    auto shown = map->markers();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shows(c));
    for (MapMarker* m : shown) {
        EXPECT_NE(m->object().name(), "a");
    }
}

TEST_F(MiniMapTest, PositionsTurnWithThePredatorsHeading) {
    auto& ahead = prey("ahead", {25.0f, 0.0f, 0.0f});
    auto& right = prey("right", {0.0f, 0.0f, -25.0f});
    // Facing +X: what lies along +X is straight up on the map, -Z is to the right.
    predator.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto a = map->mapPosition(ahead);
    auto r = map->mapPosition(right);
    ASSERT_TRUE(a && r);
    EXPECT_NEAR(a->x, 0.0f, 1e-5f);
    EXPECT_NEAR(a->y, 0.5f, 1e-5f);
    EXPECT_NEAR(r->x, 0.5f, 1e-5f);
    EXPECT_NEAR(r->y, 0.0f, 1e-5f);

    // The heading no longer counts and +X is to the right, so the marker that was straight up
    // moves from (0, 0.5) to (0.5, 0).
    map->rotateWithCenter = false;  // north up
    a = map->mapPosition(ahead);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->x, 0.5f, 1e-5f);
    EXPECT_NEAR(a->y, 0.0f, 1e-5f);
}

TEST_F(MiniMapTest, EveryMarkerIsDrawnInsideTheCircleWhereverItsPreyIs) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool outOfRange;
    };
    // The two diagonal cases lie either side of the limit: 35 * sqrt(2) is about 49.5 and 36 *
    // sqrt(2) about 50.9.
    const Case cases[] = {
        {"centre", {0.0f, 0.0f, 0.0f}, false},
        {"near", {10.0f, 0.0f, -5.0f}, false},
        {"on the rim", {0.0f, 0.0f, 50.0f}, false},
        {"just inside the rim", {-35.0f, 0.0f, 35.0f}, false},
        {"just out of range", {36.0f, 0.0f, 36.0f}, true},
        {"far away", {900.0f, 0.0f, -40.0f}, true},
        {"very far away", {-1.0e6f, 0.0f, 1.0e6f}, true},
        {"high above", {3.0f, 500.0f, 3.0f}, false},
    };
    for (const float yaw : {0.0f, 37.0f, 180.0f, -100.0f}) {
        predator.transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at yaw " << yaw);
            MapMarker& m = prey(c.name, c.at);
            std::vector<minimap::MiniMap::Placement> placed;
            map->collectPlacements(placed);
            auto it = std::find_if(placed.begin(), placed.end(),
                                   [&m](const auto& p) { return p.marker == &m; });
            ASSERT_NE(it, placed.end());
            // Markers in range are pulled in as well: one on the rim would sit at 1 but must stay
            // within 1 - markerInset, while still not counting as out of range. A marker at the
            // very centre has no direction, and a NaN from dividing by its zero distance would
            // fail here, because comparisons with NaN are false.
            EXPECT_LE(glm::length(it->at), 1.0f - map->markerInset + 1e-5f);
            EXPECT_EQ(it->outOfRange, c.outOfRange);
            m.removeMarker();
        }
    }
}

TEST_F(MiniMapTest, EdgeArrowsPointTowardsPreyOutOfRange) {
    struct Case {
        const char* name;
        float yaw;  // the predator's heading, degrees about +Y (0 faces +Z)
        glm::vec3 prey;
        glm::vec2 direction;  // on the map, +y up
    };
    // Directions are seen from the predator's heading: facing east (+X), right is -Z, so prey to
    // the north (+Z) lies to the left, (-1, 0).
    const Case cases[] = {
        {"ahead", 0.0f, {0.0f, 0.0f, 400.0f}, {0.0f, 1.0f}},
        {"behind", 0.0f, {0.0f, 0.0f, -80.0f}, {0.0f, -1.0f}},
        {"east, facing north", 0.0f, {200.0f, 0.0f, 0.0f}, {1.0f, 0.0f}},
        {"east, facing east", 90.0f, {200.0f, 0.0f, 0.0f}, {0.0f, 1.0f}},
        {"north, facing east", 90.0f, {0.0f, 0.0f, 200.0f}, {-1.0f, 0.0f}},
        {"north-east, facing north", 0.0f, {100.0f, 0.0f, 100.0f}, {0.70710678f, 0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        predator.transform().setRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
        MapMarker& m = prey(c.name, c.prey);
        std::vector<minimap::MiniMap::Placement> placed;
        map->collectPlacements(placed);
        // Holds because the marker of the case before was removed; a leftover would make the count
        // two.
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_TRUE(placed[0].outOfRange);
        EXPECT_NEAR(placed[0].direction.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(placed[0].direction.y, c.direction.y, 1e-4f);
        EXPECT_NEAR(glm::length(placed[0].at), 1.0f - map->markerInset, 1e-4f)
            << "the arrow sits on the rim";
        m.removeMarker();
    }

    prey("far", {500.0f, 0.0f, 0.0f});
    map->edgeArrows = false;
    std::vector<minimap::MiniMap::Placement> placed;
    map->collectPlacements(placed);
    EXPECT_TRUE(placed.empty()) << "without edge arrows a far marker is not drawn";
}

TEST_F(MiniMapTest, TheViewShowsTheGroundAroundThePredatorTurnedWithIt) {
    // Sea to the north of z = 20, sand south of it, over a 200 m square.
    const glm::vec4 sea{0.1f, 0.3f, 0.9f, 1.0f};
    const glm::vec4 sand{0.9f, 0.8f, 0.5f, 1.0f};
    // 64 texels over 200 m make 3.125 m a texel, so the shore is blurred by about that much and
    // the checks below keep well away from it.
    map->picture = std::make_shared<minimap::MapPicture>(
        minimap::MapPicture::paint({64, 64}, {-100.0f, -100.0f}, {100.0f, 100.0f},
                                   [&](glm::vec2 p) { return p.y > 20.0f ? sea : sand; }));
    constexpr int kTexels = 32;
    std::vector<unsigned char> view;
    auto colourAt = [&view](int col, int row) {
        const std::size_t i = (static_cast<std::size_t>(row) * kTexels + col) * 4;
        return glm::ivec4(view[i], view[i + 1], view[i + 2], view[i + 3]);
    };
    // Colours are stored as rounded bytes, so the expectation is rounded too: sand's 0.8 becomes
    // 204.
    const glm::ivec4 seaByte = glm::ivec4(glm::round(sea * 255.0f));
    const glm::ivec4 sandByte = glm::ivec4(glm::round(sand * 255.0f));

    map->paintView(kTexels, view);  // facing north: the sea 20 m ahead is the top of the map
    ASSERT_EQ(view.size(), static_cast<std::size_t>(kTexels * kTexels * 4));
    // Taking the view's edge as the range of 50, a texel is 100 / 32 = 3.125 m: the middle of row
    // 2 lies 13.5 texels ahead, about 42 m, and that of row 29 as far behind.
    EXPECT_EQ(colourAt(16, 2), seaByte);
    EXPECT_EQ(colourAt(16, 29), sandByte);
    EXPECT_EQ(colourAt(16, 16), sandByte);
    // This texel's middle is 15.5 texels from the centre both ways, about 21.9 in all, against a
    // radius of 16.
    EXPECT_EQ(colourAt(0, 0).a, 0) << "outside the circle is see-through";
    EXPECT_EQ(colourAt(31, 31).a, 0);

    predator.transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    map->paintView(kTexels, view);  // facing south: the sea is behind, at the bottom
    EXPECT_EQ(colourAt(16, 2), sandByte);
    EXPECT_EQ(colourAt(16, 29), seaByte);

    predator.transform().setPosition({0.0f, 0.0f, 60.0f});  // swimming: sea all round
    // The comma runs paintView first, so colourAt reads the new view and not the last one.
    EXPECT_EQ((map->paintView(kTexels, view), colourAt(16, 16)), seaByte);

    canvas->setEnabled(false);
    map->paintView(kTexels, view);
    EXPECT_TRUE(view.empty()) << "a hidden map paints nothing";
}

TEST(MapPictureTest, SamplesTheNearestTexelAndTheOutsideColourBeyondIt) {
    const auto picture = minimap::MapPicture::paint(
        {4, 2}, {0.0f, 0.0f}, {40.0f, 20.0f},
        [](glm::vec2 p) { return glm::vec4(p.x / 40.0f, p.y / 20.0f, 0.0f, 1.0f); });
    // Bytes are rounded, not cut off: 5/40 of 255 is 31.875 and gives 32, while 15/20 of 255 is
    // 191.25 and gives 191.
    ASSERT_EQ(picture.rgba.size(), 4u * 2u * 4u);
    // The top row is the north edge: texel (0, 0) is the one at x 5, z 15.
    EXPECT_EQ(picture.rgba[0], 32);   // 5/40 of 255
    EXPECT_EQ(picture.rgba[1], 191);  // 15/20 of 255
    // Texels are 10 m square, so (36, 2) falls in the one centred on (35, 5) and gives that
    // middle's colour with no blending; the 1/255 allows for byte rounding.
    EXPECT_NEAR(picture.sample({36.0f, 2.0f}).r, 35.0f / 40.0f, 1.0f / 255.0f);
    EXPECT_NEAR(picture.sample({36.0f, 2.0f}).g, 5.0f / 20.0f, 1.0f / 255.0f);
    EXPECT_EQ(picture.sample({-1.0f, 5.0f}), picture.outside);
    EXPECT_EQ(picture.sample({5.0f, 20.5f}), picture.outside);

    minimap::MapPicture broken = picture;
    broken.rgba.resize(3);  // a picture whose texels do not match its size is never read
    EXPECT_EQ(broken.sample({5.0f, 5.0f}), broken.outside);
}

TEST(MapPictureTest, AShapeLaidOverCoversItsTexelsAndAsksNoneFarFromItsBox) {
    // 10 x 10 texels of 2 m over 0..20: texel middles at 1, 3, 5, ... 19.
    minimap::MapPicture picture =
        minimap::MapPicture::filled({10, 10}, {0.0f, 0.0f}, {20.0f, 20.0f}, {0, 0, 1, 1});
    int asked = 0;
    // On either axis just the middles 5 and 7 fall within 4 to 8, so four texels turn red. The
    // function decides by the middle; the box limits which texels are asked.
    picture.paintOver({4.0f, 4.0f}, {8.0f, 8.0f}, {1, 0, 0, 1}, [&](glm::vec2 p) {
        ++asked;
        return p.x >= 4.0f && p.x <= 8.0f && p.y >= 4.0f && p.y <= 8.0f;
    });
    EXPECT_LE(asked, 6 * 6) << "only the texels round the box are asked";
    auto red = [&](glm::vec2 p) { return picture.sample(p).r > 0.5f; };
    for (const float x : {5.0f, 7.0f}) {
        for (const float z : {5.0f, 7.0f}) {
            EXPECT_TRUE(red({x, z})) << x << ", " << z;
        }
    }
    for (const glm::vec2 p : {glm::vec2(3, 5), glm::vec2(9, 5), glm::vec2(5, 3), glm::vec2(5, 9),
                              glm::vec2(19, 19), glm::vec2(1, 1)}) {
        EXPECT_FALSE(red(p)) << p.x << ", " << p.y;
        EXPECT_EQ(picture.sample(p), glm::vec4(0, 0, 1, 1));
    }

    // Boxes over the edge, beyond the picture or not numbers at all ask only texels that exist.
    for (const auto& [lo, hi] : {std::pair{glm::vec2(-50.0f), glm::vec2(50.0f)},
                                 std::pair{glm::vec2(100.0f), glm::vec2(200.0f)},
                                 std::pair{glm::vec2(-1e30f), glm::vec2(1e30f)},
                                 std::pair{glm::vec2(NAN), glm::vec2(NAN)}}) {
        // Converting NaN or 1e30 to an integer is undefined in C++, so such a box must be limited
        // before it becomes texel indices. Returning false leaves the picture as it was.
        picture.paintOver(lo, hi, {0, 1, 0, 1}, [](glm::vec2 p) {
            EXPECT_TRUE(p.x > 0.0f && p.x < 20.0f && p.y > 0.0f && p.y < 20.0f);
            return false;
        });
    }
    EXPECT_EQ(picture.rgba.size(), 10u * 10u * 4u);
}

}  // namespace
