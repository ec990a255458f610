/*
 * Tests the score shop's browsing, buying, video reward, back key, volume button and exits by
 * calling its methods on a scene built by hand. open() stores the points and then enters the
 * scene, after which a test reads the visible buttons and panels, the texts and the preferences.
 * The shop's fields point at plain objects with short names, so a test finds a panel under the
 * name given here. The parameterized cases cover one point below, exactly at and one point above a
 * price of 1000.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menus/MenuAudio.hpp"
#include "menus/Purchase.hpp"
#include "platform/engine/ui/Image.hpp"
#include "progress/PrefKeys.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using menus_test::MenuGame;

// The score shop on a scene of its own: three skin objects priced 0, 1000 and 2000 points.
class ScoreShopTest : public ::testing::Test {
protected:
    // This only registers the builder. The objects exist once open() has loaded the scene, so a
    // test has to call open() before shop(), which throws when it finds no shop.
    void SetUp() override {
        game->registerScene("ScoreShop", [](engine::Engine& e) {
            auto panel = [&e](const char* name, bool shown) {
                engine::Object& o = e.createObject(name);
                o.setActive(shown);
                return o.ref();
            };
            auto text = [&e](const char* name) {
                return engine::refTo(&e.createObject(name).addComponent<engine::Text>());
            };
            auto& shop = e.createObject("Purchase").addComponent<menus::Purchase>();
            // PlayerShow and PlayerPrice are matched by index, so they need the same length. The
            // object's name also matters: buying the second skin stores 1 under the key "Skin1".
            shop.PlayerShow = {panel("Skin0", true), panel("Skin1", false), panel("Skin2", false)};
            shop.PlayerPrice = {0, 1000, 2000};
            shop.BuyButton = panel("Buy", false);
            shop.PlayButton = panel("Play", true);
            shop.BuyCanvas = panel("Confirm", false);
            shop.NotEnough = panel("NotEnough", false);
            shop.priceTag = panel("Tag", false);
            shop.RateWind = panel("Rate", false);
            // Starts shown so that a test can see the back key hide it while the rate window comes
            // up.
            shop.ExitWind = panel("ExitWind", true);
            shop.VolumeButton = panel("Volume", true);
            shop.VolumeButton->addComponent<engine::Image>().sprite = "on";
            shop.Text_Price = text("Price");
            shop.Text_Cash = text("Cash");
        });
    }

    void open(std::int32_t points) {
        // Has to come before the scene is entered: the shop shows the amount it read earlier and
        // picks up a later change only at a browse.
        game->prefs().setInt(keys::TotalScore, points);
        game.enter("ScoreShop");
    }
    menus::Purchase& shop() { return game.the<menus::Purchase>(); }
    struct Buttons {
        bool buy, play, tag;
        // Compares all three flags, so one check can tell whether browsing changed any of them.
        bool operator==(const Buttons&) const = default;
    };
    Buttons buttons() { return {game.shown("Buy"), game.shown("Play"), game.shown("Tag")}; }

    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
};

struct StrictCase {
    const char* name;
    std::int32_t points;
    bool browseChangesButtons;
    bool confirmOpens;
    bool notEnoughOpens;
};

void PrintTo(const StrictCase& c, std::ostream* out) {
    *out << c.name;
}

class ScoreShopStrictTest : public ScoreShopTest,
                            public ::testing::WithParamInterface<StrictCase> {};

TEST_P(ScoreShopStrictTest, PriceTestsAreStrict) {
    const StrictCase& c = GetParam();
    open(c.points);
    Buttons before = buttons();
    // Moves from Skin0, priced 0, to Skin1, priced 1000, which is the price the three cases are
    // set around.
    shop().Next();
    EXPECT_EQ(buttons() != before, c.browseChangesButtons);
    shop().ItemShow();
    EXPECT_EQ(game.shown("Confirm"), c.confirmOpens);
    EXPECT_EQ(game.shown("NotEnough"), c.notEnoughOpens);
}

// With 1001 points the buttons change and the confirmation opens; with 999 they change and
// NotEnough opens. With exactly 1000 neither strict comparison holds, so the buttons stay as they
// were for the skin before and no panel opens.
INSTANTIATE_TEST_SUITE_P(Prices, ScoreShopStrictTest,
                         ::testing::Values(StrictCase{"EqualToThePrice", 1000, false, false, false},
                                           StrictCase{"OneAbove", 1001, true, true, false},
                                           StrictCase{"OneBelow", 999, true, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScoreShopTest, BuyingAboveThePriceLeavesTheRestAndOwnsTheSkinByObjectName) {
    open(1001);
    shop().Next();
    shop().ItemShow();
    shop().Buy_item();
    // 1001 - 1000 leaves 1, and the stored total and the shop's own field have to agree on it.
    EXPECT_EQ(game->prefs().getInt(keys::TotalScore), 1);
    EXPECT_EQ(shop().ScoreLevels, 1);
    EXPECT_EQ(game->prefs().getInt("Skin1"), 1);
    // In the order buy, play, tag: an owned skin leaves only the play button.
    EXPECT_EQ(buttons(), (Buttons{false, true, false}));
    EXPECT_FALSE(game.shown("Confirm"));
}

TEST_F(ScoreShopTest, VideoPointsShowOnlyAtTheNextBrowse) {
    open(100);
    // The reward goes straight to the preferences, 100 + 500 = 600, while the shop keeps showing
    // 100 even after another frame. The text reads 600 only after Next() and a frame.
    shop().ifVideoWatched();
    EXPECT_EQ(game->prefs().getInt(keys::TotalScore), 600);
    game->step();
    EXPECT_EQ(shop().Text_Cash->text, "100");
    shop().Next();
    game->step();
    EXPECT_EQ(shop().Text_Cash->text, "600");
}

TEST_F(ScoreShopTest, NextOnTheLastSkinShowsTheFirstAsOwned) {
    open(0);
    // Going back from the first skin wraps round to the last, which sets up the wrap in the other
    // direction.
    shop().Prev();
    EXPECT_TRUE(game.shown("Skin2"));
    shop().Next();
    EXPECT_FALSE(game.shown("Skin2"));
    EXPECT_TRUE(game.shown("Skin0"));
    // Nothing was bought in this test and the points are 0, yet the first skin, priced 0, counts
    // as owned.
    EXPECT_EQ(shop().Text_Price->text, "Owned");
    EXPECT_EQ(buttons().play, true);
}

TEST_F(ScoreShopTest, HoldingBackKeepsTheRateWindowUp) {
    open(0);
    game->input().pressKey(engine::Key::Escape);
    for (int frame = 0; frame < 3; ++frame) {
        game->step();
        EXPECT_TRUE(game.shown("Rate"));
        EXPECT_FALSE(game.shown("ExitWind"));
        shop().RateLater();  // the player answers, but the held key brings the window back
    }
    game->input().releaseKey(engine::Key::Escape);
    game->step();  // held in the frame it was let go: the window is brought back once more
    EXPECT_TRUE(game.shown("Rate"));
    // With the key no longer held, the answer lasts: the next frame leaves the window down.
    shop().RateLater();
    game->step();
    EXPECT_FALSE(game.shown("Rate"));
}

TEST_F(ScoreShopTest, VolumeToggleStartsOnAndFlips) {
    open(0);
    shop().Volume_Button();
    // Volume and picture are checked after each call because they have to change together: 0 with
    // "off", 1 with "on".
    EXPECT_FLOAT_EQ(menus::masterVolume(*game), 0.0f);
    EXPECT_EQ(game.component<engine::Image>("Volume").sprite, "off");
    shop().Volume_Button();
    EXPECT_FLOAT_EQ(menus::masterVolume(*game), 1.0f);
    EXPECT_EQ(game.component<engine::Image>("Volume").sprite, "on");
}

TEST_F(ScoreShopTest, LeavesByTheScoreShopsOwnSceneNames) {
    open(0);
    shop().PlayLevel();
    // A frame is run so that the scene change asked for by PlayLevel() has taken effect before the
    // name is read.
    game->step();
    EXPECT_EQ(game->activeSceneName(), "LevelSelection");
    // These exits use LevelSelection and MainMenu, not the LevelSelect and mainmenu1 of the other
    // menu tests. Looking for a known object in each shows that the name leads to a filled scene.
    EXPECT_NE(game->find("1"), nullptr) << "the level grid is there";
    game.enter("ScoreShop");
    shop().HomeButton();
    game->step();
    EXPECT_EQ(game->activeSceneName(), "MainMenu");
    EXPECT_NE(game->find("PlayButton"), nullptr);
}

}  // namespace
