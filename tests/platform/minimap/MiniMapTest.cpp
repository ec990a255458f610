#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using minimap::MapMarker;

class MiniMapTest : public ::testing::Test {
protected:
    MiniMapTest() : overlay(te->createObject("map")), predator(te->createObject("predator")) {
        canvas = &overlay.addComponent<engine::Canvas>();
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

    testing_support::TestEngine te;
    engine::Object& overlay;
    engine::Object& predator;
    engine::Canvas* canvas = nullptr;
    minimap::MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, ShowsMarkersWithinRangeOfTheCentre) {
    auto& near = prey("person", {10.0f, 0.0f, 10.0f});
    auto& edge = prey("edge", {0.0f, 30.0f, 50.0f});  // height does not count
    auto& far = prey("far", {40.0f, 0.0f, 40.0f});
    EXPECT_TRUE(shows(near));
    EXPECT_TRUE(shows(edge));
    EXPECT_FALSE(shows(far));

    map->center = {};  // no centre: the whole map
    EXPECT_TRUE(shows(far));

    std::vector<MapMarker*> kept{&far};  // a list kept between frames is refilled, not added to
    map->center = predator.ref();
    map->collectMarkers(kept);
    EXPECT_EQ(kept, map->markers());
}

TEST_F(MiniMapTest, RemovedMarkerStopsShowingAtOnceAndTheObjectLivesOn) {
    auto& m = prey("person", {1.0f, 0.0f, 1.0f});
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
    EXPECT_TRUE(minimap::removeMarkerOf(jetski));
    EXPECT_FALSE(shows(m));

    engine::Object& rock = te->createObject("rock");
    EXPECT_FALSE(minimap::removeMarkerOf(rock));
}

TEST_F(MiniMapTest, HiddenCanvasOrInactiveMarkerShowsNothing) {
    auto& m = prey("person", {1.0f, 0.0f, 1.0f});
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

    map->rotateWithCenter = false;  // north up
    a = map->mapPosition(ahead);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->x, 0.5f, 1e-5f);
    EXPECT_NEAR(a->y, 0.0f, 1e-5f);
}

}  // namespace
