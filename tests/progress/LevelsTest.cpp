/*
 * Checks what the level select scene shows and stores for a given save. Each test builds a
 * ProgressWorld, sometimes writes a save into its folder, and launches it, which loads the scene
 * and runs one frame; the assertions then read the buttons, the log, the preferences and the
 * pending scene. The save has to be written before the launch for that run to start from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/Image.hpp"
#include "progress/PrefKeys.hpp"
#include "tests/progress/ProgressWorld.hpp"

namespace {

using progress::LevelData;
using progress_tests::ProgressWorld;

// The placeholder text makes a button without an image fail the comparison readably instead of
// dereferencing null.
std::string spriteOf(const progress::Levels& b) {
    const auto* image = b.btn->object().getComponent<engine::Image>();
    return image != nullptr ? image->sprite : "<no image>";
}

// Counts the lit stars only, not which ones they are, so the order needs its own check.
int starsShown(const progress::Levels& b) {
    int shown = 0;
    for (const auto& star : b.Stars) {
        shown += star->activeSelf() ? 1 : 0;
    }
    return shown;
}

TEST(Levels, FirstLaunchOpensLevelOneOnlyAndMarksIt) {
    ProgressWorld world;
    world.launch();
    progress::Levels& first = world.button(1);
    EXPECT_TRUE(first.Unlock);
    EXPECT_EQ(first.LevelNo->text, "1");
    EXPECT_TRUE(first.LevelNo->object().activeSelf());
    EXPECT_FALSE(first.LockIcon->activeSelf());
    EXPECT_TRUE(first.btn->interactable);
    EXPECT_TRUE(first.CurrentLevel->activeSelf());
    for (int level = 2; level <= 5; ++level) {
        progress::Levels& b = world.button(level);
        EXPECT_FALSE(b.Unlock) << level;
        EXPECT_TRUE(b.LockIcon->activeSelf()) << level;
        EXPECT_FALSE(b.LevelNo->object().activeSelf()) << level;
        EXPECT_FALSE(b.CurrentLevel->activeSelf()) << level;
        EXPECT_FALSE(b.btn->press()) << level;
    }
    // Checked after the loop, so it also covers the four refused presses on levels 2 to 5.
    EXPECT_FALSE(world.engine().pendingScene().has_value());
}

TEST(Levels, StarsShowForEarnedLevelsButNeverOnTheCurrentOne) {
    struct Case {
        int level;
        int stars;
        bool current;
        int shown;
    };
    // Level 4 is the highest unlocked, so it carries the marker; a count beyond the three
    // pictures shows all three, a negative one none.
    const std::vector<Case> cases = {
        {1, 3, false, 3}, {2, 1, false, 1}, {3, 99, false, 3}, {4, 2, true, 0}, {5, -4, false, 0}};
    ProgressWorld world;
    // Stars are indexed by level minus one: level 3 reads the 99 and should show three pictures.
    // The five entries match the world's default of five levels.
    world.writeSave(LevelData({3, 1, 99, 2, -4}, 0, {true, true, true, true, false}, false));
    world.launch();
    for (const Case& c : cases) {
        progress::Levels& b = world.button(c.level);
        EXPECT_EQ(starsShown(b), c.shown) << "level " << c.level;
        EXPECT_EQ(b.CurrentLevel->activeSelf(), c.current) << "level " << c.level;
        if (c.shown > 0) {
            EXPECT_TRUE(b.Stars[0]->activeSelf()) << "the first pictures come first";
        }
    }
}

TEST(Levels, ZigzagPutsOddLevelsFirstAndEvenLevelsSecond) {
    ProgressWorld world(25);
    world.launch();
    std::vector<std::string> first;
    std::vector<std::string> second;
    // The lists are compared in order below, so this relies on the buttons being found in creation
    // order.
    for (progress::Levels* b : world.engine().findObjectsOfType<progress::Levels>()) {
        (world.containerOf(*b) == "First" ? first : second).push_back(b->object().name());
        EXPECT_FLOAT_EQ(b->object().transform().localScale().x, 0.8f);
        EXPECT_FLOAT_EQ(b->object().transform().localScale().z, 0.8f);
    }
    std::vector<std::string> odd;
    std::vector<std::string> even;
    for (int i = 1; i <= 25; ++i) {
        (i % 2 == 1 ? odd : even).push_back(std::to_string(i));
    }
    EXPECT_EQ(first, odd);
    EXPECT_EQ(second, even);
    EXPECT_EQ(first.size(), 13u);
    EXPECT_EQ(second.size(), 12u);
}

TEST(Levels, BothLayoutsGiveTwoButtonsPerLevelEachRunningBothSetUps) {
    ProgressWorld world(4, true, true, {"icon1", "icon2", "icon3", "icon4"});
    world.launch();
    for (int level = 1; level <= 4; ++level) {
        auto buttons = world.buttons(level);
        ASSERT_EQ(buttons.size(), 2u) << level;
        // The second button comes from the icon layout. For levels 2 and 4 the container proves
        // it, since the zig-zag layout puts even levels in "Second"; the scale of 1.0 instead of
        // 0.8 proves it for the odd ones.
        EXPECT_EQ(world.containerOf(*buttons[1]), "First");
        EXPECT_FLOAT_EQ(buttons[1]->object().transform().localScale().y, 1.0f);
        for (progress::Levels* b : buttons) {
            EXPECT_EQ(spriteOf(*b), "icon" + std::to_string(level));
        }
    }
    // Only the zig-zag set-up logs each button's stars: once per button, eight buttons.
    EXPECT_EQ(world.engine().log().count("0"), 8u);
}

TEST(Levels, TheIconLayoutAloneLogsNothingAndKeepsPicturesItHasNoEntryFor) {
    // One icon for three levels: level 1 takes "a", while level 2 keeps "button", the sprite set
    // by the template.
    ProgressWorld world(3, false, true, {"a"});
    world.launch();
    EXPECT_EQ(spriteOf(world.button(1)), "a");
    EXPECT_EQ(spriteOf(world.button(2)), "button");
    EXPECT_EQ(world.engine().log().count("0"), 0u);
    EXPECT_EQ(world.buttons(3).size(), 1u);
}

TEST(Levels, PressingLevelSevenStoresItTwiceAndOpensTheLoadingScreen) {
    ProgressWorld world(8);
    world.writeSave(
        LevelData(std::vector<std::int32_t>(8, 0), 0, std::vector<bool>(8, true), false));
    world.launch();
    ASSERT_TRUE(world.button(7).btn->press());
    EXPECT_EQ(world.engine().prefs().getInt(keys::CurrentLevel), 7);
    EXPECT_EQ(world.engine().prefs().getInt(keys::Complete), 7);
    // No frame runs after the press, so the scene is still pending rather than loaded.
    EXPECT_EQ(world.engine().pendingScene(), std::optional<std::string>("Loading"));
}

TEST(Levels, AButtonWhoseNameIsNoLevelNumberNeitherDrawsNorPlays) {
    ProgressWorld world;
    world.launch();
    // These cover a leading zero, text, an empty name, numbers below 1, trailing letters and a
    // value too large for 32 bits.
    for (const char* name : {"07", "x", "", "0", "-3", "3a", "99999999999"}) {
        engine::Object& o = world.engine().instantiate(ProgressWorld::buttonTemplate());
        o.setName(name);
        world.step();
        auto* b = o.getComponent<progress::Levels>();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->LockIcon->activeSelf()) << name;
        // Calls Play directly, because a press would be stopped by the button's disabled state
        // before reaching it.
        b->Play();
        EXPECT_FALSE(world.engine().prefs().hasKey(keys::CurrentLevel)) << name;
        EXPECT_FALSE(world.engine().pendingScene().has_value()) << name;
    }
}

}  // namespace
