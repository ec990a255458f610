/*
 * Drives the shop scene by button presses and checks the purchase component, the visible buttons,
 * the preferences and the wallet afterwards. The fixture enters the scene on a new data directory
 * for each test, so a case starts on skin 0 and sets up ownership or coins before the press that
 * reads them. Ownership is an integer preference stored under the skin's texture name. Video
 * rewards arrive through a static event and take effect at the next engine step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsSequence.hpp"
#include "menus/InAppPurchase.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/ShopScene.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using menus_test::MenuGame;
namespace shop = scenes::shop;

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override { game.enter("InAPp"); }

    menus::InAppPurchase& store() { return game.the<menus::InAppPurchase>(); }
    std::string price() { return store().Text_Price->text; }
    std::string modelTexture() {
        return game.component<engine::SkinnedMeshRenderer>(shop::kDisplayModel)
            .material.mainTexture;
    }
    // A letter other than 'n' counts as previous, and an empty string presses nothing.
    void browse(const std::string& presses) {
        for (char c : presses) {
            game.press(c == 'n' ? shop::kNextButton : shop::kPrevButton);
        }
    }

    // Declared before the game because members are built in this order and destroyed in reverse:
    // the directory is there when the game gets its path, and outlives it.
    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
};

TEST_F(ShopTest, OpensOnTheFreeSkinWithItsTexture) {
    EXPECT_EQ(store().PlayerIndex, 0);
    EXPECT_EQ(price(), "Free");
    EXPECT_TRUE(game.shown(shop::kPlayButton));
    EXPECT_FALSE(game.shown(shop::kBuyButton));
    EXPECT_TRUE(game.shown(shop::kDisplayModel));
    EXPECT_EQ(modelTexture(), scenes::kShopSkins[0].texture);
    // The quick-press test goes on to read skin 3, which needs at least four entries.
    EXPECT_GE(scenes::kShopSkins.size(), 4u);
}

struct BrowseCase {
    const char* name;
    const char* ownedTextures;  // comma-free list of skin indices owned before the presses
    const char* presses;        // 'n' next, 'p' previous
    int index;
    const char* price;
    bool buyShown;
    bool playShown;
    bool tagShown;
};

void PrintTo(const BrowseCase& c, std::ostream* out) {
    *out << c.name;
}

class ShopBrowseTest : public ShopTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(ShopBrowseTest, ShowsTheButtonsOfTheSkinOnShow) {
    const BrowseCase& c = GetParam();
    for (const char* owned = c.ownedTextures; *owned != '\0'; ++owned) {
        // One character is one decimal digit, so "5" marks skin 5 as owned and indices above 9
        // cannot be written.
        auto skin = static_cast<std::size_t>(*owned - '0');
        game->prefs().setInt(scenes::kShopSkins.at(skin).texture, 1);
    }
    // Whatever the scene gave it, the price tag starts hidden here so that "unchanged" shows.
    game.object(shop::kPriceTag).setActive(false);
    browse(c.presses);
    EXPECT_EQ(store().PlayerIndex, c.index);
    EXPECT_EQ(price(), c.price);
    EXPECT_EQ(game.shown(shop::kBuyButton), c.buyShown);
    EXPECT_EQ(game.shown(shop::kPlayButton), c.playShown);
    EXPECT_EQ(game.shown(shop::kPriceTag), c.tagShown);
}

// Skin 0 leaves the price tag as the skin before it did. "pn" goes 0, 5, 0: the tag ends shown if
// skin 5 was unowned, since its price turned it on, and hidden if skin 5 was owned. The text has a
// twist too: coming back to skin 0 reads "Owned", while the owned skin 1 reads "Free".
INSTANTIATE_TEST_SUITE_P(
    Browsing, ShopBrowseTest,
    ::testing::Values(
        BrowseCase{"NextThenPrevShowsOwnedWithTag", "", "np", 0, "Owned", false, true, true},
        BrowseCase{"UnownedSkinOffersItsPrice", "", "n", 1, "1000", true, false, true},
        BrowseCase{"OwnedSkinHidesTheTag", "1", "n", 1, "Free", false, true, false},
        BrowseCase{"PrevOnFirstShowsTheLast", "", "p", 5, "12000", true, false, true},
        BrowseCase{"NextOnLastWrapsAndKeepsTheTag", "", "pn", 0, "Owned", false, true, true},
        BrowseCase{"WrapAfterOwnedLastKeepsTagHidden", "5", "pn", 0, "Owned", false, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

// A press changes the index, but the model keeps its old texture until 0.75 s of game time have
// passed. The two runs stop at 0.70 s and 0.76 s, one on either side of that mark.
TEST_F(ShopTest, TextureFollowsABrowseAfterThreeQuarterSeconds) {
    game.press(shop::kNextButton);
    game->runGameSeconds(0.70);
    EXPECT_EQ(modelTexture(), scenes::kShopSkins[0].texture);
    game->runGameSeconds(0.06);
    EXPECT_EQ(modelTexture(), scenes::kShopSkins[1].texture);
}

// The presses come with no wait between them, so the texture has to end on skin 3 and not on one
// passed along the way.
TEST_F(ShopTest, QuickPressesEndOnTheSkinOnShow) {
    browse("nnn");
    game->runGameSeconds(1.0);
    EXPECT_EQ(modelTexture(), scenes::kShopSkins[3].texture);
}

struct BuyCase {
    const char* name;
    std::int32_t coins;
    bool confirmShown;
    bool notEnoughShown;
};

void PrintTo(const BuyCase& c, std::ostream* out) {
    *out << c.name;
}

class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

// Skin 1 costs 1000, so the limit is inclusive: 1000 coins open the confirmation and 999 open the
// not-enough panel. The buy button is hidden in both outcomes.
TEST_P(ShopBuyTest, BuyOpensConfirmationOnlyWhenCoinsCoverThePrice) {
    const BuyCase& c = GetParam();
    game.wallet().setCoins(keys::Coins, c.coins);
    game.press(shop::kNextButton);
    game.press(shop::kBuyButton);
    EXPECT_EQ(game.shown(shop::kBuyCanvas), c.confirmShown);
    EXPECT_EQ(game.shown(shop::kNotEnough), c.notEnoughShown);
    EXPECT_FALSE(game.shown(shop::kBuyButton));
}

INSTANTIATE_TEST_SUITE_P(Buying, ShopBuyTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 1000, true, false},
                                           BuyCase{"OneCoinShort", 999, false, true},
                                           BuyCase{"Nothing", 0, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShopTest, ConfirmingAtExactlyThePriceLeavesNothingAndOwnsTheSkin) {
    game.wallet().setCoins(keys::Coins, 1000);
    game.press(shop::kNextButton);
    game.press(shop::kBuyButton);
    // This press completes the sale: 1000 - 1000 leaves 0, the texture's preference becomes 1, and
    // the shop changes to its play state without another browse.
    game.press(shop::kBuyYesButton);
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), 0);
    EXPECT_EQ(game->prefs().getInt("SkinDesert"), 1);
    EXPECT_EQ(store().PlayerPurchased, 1);
    EXPECT_TRUE(game.shown(shop::kPlayButton));
    EXPECT_FALSE(game.shown(shop::kBuyCanvas));
    EXPECT_FALSE(game.shown(shop::kPriceTag));
    EXPECT_EQ(store().Text_Cash->text, "0");
}

TEST_F(ShopTest, OwnedFlagIsKeyedByTheTextureName) {
    game->prefs().setInt("SkinDesert", 1);
    store().PlayerTex[1] = "SkinDesertRenamed";  // a renamed texture is a new, unowned skin
    store().PlayerTex[2] = "SkinDesert";         // and a skin under an owned name is owned
    // The names were changed after the shop opened, so both results need the owned flag to be
    // looked up at the browse, not remembered from entry.
    game.press(shop::kNextButton);
    EXPECT_EQ(store().PlayerPurchased, 0);
    EXPECT_TRUE(game.shown(shop::kBuyButton));
    game.press(shop::kNextButton);
    EXPECT_EQ(store().PlayerPurchased, 1);
    EXPECT_TRUE(game.shown(shop::kPlayButton));
}

TEST_F(ShopTest, RewardedVideoFromAnotherThreadPaysOnTheMainThread) {
    game.press(shop::kNextButton);  // an unowned skin: buy shown, play hidden
    game.press(shop::kBuyButton);   // no coins: the not-enough panel
    ASSERT_TRUE(game.shown(shop::kNotEnough));
    std::thread raiser([] { ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise(); });
    // Joining makes sure the event has been raised before the wallet is read. A balance of 0 then
    // shows that payment was put off, not that the thread was late.
    raiser.join();
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), 0) << "paid before the main thread ran it";
    game->step();
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), menus::InAppPurchase::kVideoReward);
    EXPECT_FALSE(game.shown(shop::kNotEnough));
}

// The video pays coins; it must not hand over a skin that is not owned. With the reward the
// 1000-coin skin can now be bought, and the skin on show is only played once it is.
TEST_F(ShopTest, AVideoRewardOnAnUnownedSkinOffersItForSaleNotForPlay) {
    game.press(shop::kNextButton);
    game.press(shop::kBuyButton);
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    game->step();
    EXPECT_FALSE(game.shown(shop::kPlayButton));
    EXPECT_TRUE(game.shown(shop::kBuyButton));
    EXPECT_TRUE(game.shown(shop::kPriceTag));
    EXPECT_EQ(price(), std::to_string(scenes::kShopSkins[1].price));
    EXPECT_EQ(game->prefs().getInt(std::string(scenes::kShopSkins[1].texture)), 0);

    game.press(shop::kBuyButton);
    ASSERT_TRUE(game.shown(shop::kBuyCanvas)) << "1000 coins now cover the skin";
    game.press(shop::kBuyYesButton);
    EXPECT_TRUE(game.shown(shop::kPlayButton));
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), 0);
}

TEST_F(ShopTest, AVideoRewardOnAnOwnedOrTheFreeSkinKeepsItPlayable) {
    game->prefs().setInt(std::string(scenes::kShopSkins[1].texture), 1);
    // The second pass carries on from the first: the empty string stays on skin 0, then "n" moves
    // to the owned skin 1. One reward is paid per pass, hence twice the amount at the end.
    for (const char* presses : {"", "n"}) {
        SCOPED_TRACE(presses);
        browse(presses);
        ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
        game->step();
        EXPECT_TRUE(game.shown(shop::kPlayButton));
        EXPECT_FALSE(game.shown(shop::kBuyButton));
    }
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), 2 * menus::InAppPurchase::kVideoReward);
}

TEST_F(ShopTest, DisabledShopIgnoresTheVideoReward) {
    store().setEnabled(false);
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    // The step gives a waiting reward its chance to run, so a balance of 0 means it was ignored
    // and not merely still queued.
    game->step();
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), 0);
}

TEST_F(ShopTest, PlayHandsTheSkinOnShowToTheLevelSelect) {
    // Skin 2 has to be owned for the play button to be offered when the two presses reach it.
    game->prefs().setInt("SkinSwamp", 1);
    browse("nn");
    game.press(shop::kPlayButton);
    EXPECT_EQ(game->prefs().getInt(keys::PlayerIndex), 2);
    EXPECT_EQ(game->activeSceneName(), "LevelSelect");
}

TEST_F(ShopTest, HomeGoesBackToTheMainMenu) {
    game.press(shop::kHomeButton);
    EXPECT_EQ(game->activeSceneName(), "mainmenu1");
}

TEST_F(ShopTest, SingleSkinStaysOnTheFreeOne) {
    // With one entry left, next and previous both wrap to index 0. The text is "Owned" and not
    // "Free" because the skin was reached by browsing, not by opening the shop.
    store().PlayerTex.resize(1);
    browse("npnp");
    EXPECT_EQ(store().PlayerIndex, 0);
    EXPECT_EQ(price(), "Owned");
    EXPECT_TRUE(game.shown(shop::kPlayButton));
}

}  // namespace
