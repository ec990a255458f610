/*
 * Checks the three jobs of UiLayout: placing one rect inside a box, turning window pixels into
 * canvas units, and collecting a scene's visible elements in drawing order. The first two are
 * static and tested with plain numbers. Collecting needs a scene, so the fixture builds canvases
 * and elements in a test engine and compares the names of the collected items. Canvas units have y
 * pointing up and a height of 720 whatever the window's size.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/window/UiLayout.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using window::UiBox;
using window::UiLayout;

struct PlaceCase {
    const char* what;
    engine::UiRect rect;
    glm::vec2 min;
};

TEST(UiLayout, PlacesARectByAnchorPivotAndOffset) {
    const UiBox screen{{0, 0}, {1280, 720}};
    // A rect reads anchor, pivot, offset, size, and its lower corner is parent size * anchor +
    // offset - size * pivot. In the last case x is 640 + 0 - 100 = 540 and y is 0 + 100 - 40 = 60.
    const PlaceCase cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}}, {590, 340}},
        {"top left corner", {{0, 1}, {0, 1}, {20, -20}, {400, 30}}, {20, 670}},
        {"bottom right", {{1, 0}, {1, 0}, {-10, 10}, {50, 50}}, {1220, 10}},
        {"anchored at the bottom, pivot at its middle",
         {{0.5f, 0}, {0.5f, 0.5f}, {0, 100}, {200, 80}},
         {540, 60}},
    };
    for (const PlaceCase& c : cases) {
        UiBox box = UiLayout::place(c.rect, screen);
        EXPECT_EQ(box.min, c.min) << c.what;
        EXPECT_EQ(box.size(), c.rect.size) << c.what;
    }
    // Inside a parent the anchors are the parent's.
    UiBox inner =
        UiLayout::place({{1, 1}, {1, 1}, {0, 0}, {10, 10}}, UiBox{{100, 100}, {300, 200}});
    // Anchor and pivot are both the top right corner, so with no offset the box ends exactly where
    // its parent does.
    EXPECT_EQ(inner.max, glm::vec2(300, 200));
}

TEST(UiLayout, ScreenPointsBecomeCanvasUnits) {
    // Window pixels count down from the top and canvas units up from the bottom, so pixel row 0
    // becomes 720 and row 720 becomes 0.
    EXPECT_EQ(UiLayout::toCanvas({0, 0}, {1280, 720}), glm::vec2(0, 720));
    EXPECT_EQ(UiLayout::toCanvas({640, 720}, {1280, 720}), glm::vec2(640, 0));
    // A window twice the size keeps the 720-unit height; a wider one gets a wider canvas.
    EXPECT_EQ(UiLayout::toCanvas({1280, 720}, {2560, 1440}), glm::vec2(640, 360));
    EXPECT_EQ(UiLayout::canvasSize({1440, 720}), glm::vec2(1440, 720));
}

class UiLayoutScene : public ::testing::Test {
protected:
    engine::Object& canvas(const char* name, int sortOrder) {
        engine::Object& o = game_->createObject(name);
        o.addComponent<engine::Canvas>().sortOrder = sortOrder;
        return o;
    }
    // Adds a child object with one UI component. The object belongs to the engine, so the returned
    // reference is good only while the object exists.
    template <class T>
    T& element(const char* name, engine::Object& parent, engine::UiRect rect = {}) {
        engine::Object& o = game_->createObject(name);
        o.transform().setParent(&parent.transform(), false);
        T& e = o.addComponent<T>();
        e.rect = rect;
        return e;
    }
    // Leaves items_ filled, so a test can look at the boxes of the same collection after comparing
    // the names.
    std::vector<std::string> drawOrder() {
        items_.clear();
        layout_.collect(*game_.engine, {1280, 720}, items_);
        std::vector<std::string> names;
        for (const window::UiItem& i : items_) {
            names.push_back(i.element->object().name());
        }
        return names;
    }

    testing_support::TestEngine game_;
    UiLayout layout_;
    std::vector<window::UiItem> items_;
};

TEST_F(UiLayoutScene, DrawsCanvasesBySortOrderAndChildrenAfterParents) {
    // Created before Hud yet drawn after it: the sort order of 5 outweighs the order of creation.
    engine::Object& popup = canvas("Popup", 5);
    engine::Object& hud = canvas("Hud", 0);
    // Centred, the panel covers 440 to 840 across and 260 to 460 up, so its top left corner is
    // (440, 460).
    auto& panel =
        element<engine::Image>("Panel", hud, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    element<engine::Text>("Caption", panel.object(), {{0, 1}, {0, 1}, {10, -10}, {100, 20}});
    element<engine::Image>("Icon", hud);
    element<engine::Image>("Ad", popup);

    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"Panel", "Caption", "Icon", "Ad"}));
    // The caption sits in the panel's top left corner, not the screen's.
    EXPECT_EQ(items_[1].box.min, glm::vec2(440 + 10, 460 - 10 - 20));
}

TEST_F(UiLayoutScene, HiddenCanvasesObjectsAndElementsAreLeftOut) {
    engine::Object& hud = canvas("Hud", 0);
    engine::Object& menu = canvas("Menu", 0);
    auto& panel = element<engine::Image>("Panel", hud);
    element<engine::Image>("Inside panel", panel.object());
    auto& off = element<engine::Image>("Disabled", hud);
    element<engine::Image>("Menu item", menu);
    // A canvas inside another keeps its own sort order: with -1 its item comes before those of
    // Hud, its parent, which has 0.
    auto& nested = canvas("Nested", -1);
    nested.transform().setParent(&hud.transform(), false);
    element<engine::Image>("Nested item", nested);

    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"Nested item", "Panel", "Inside panel",
                                                     "Disabled", "Menu item"}));

    // Three ways to hide: an inactive object takes its children along, a disabled element drops
    // only itself here, and a disabled canvas drops what it holds. Nested stays, as nothing above
    // it is hidden.
    panel.object().setActive(false);
    off.setEnabled(false);
    menu.getComponent<engine::Canvas>()->setEnabled(false);
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"Nested item"}));
}

}  // namespace
