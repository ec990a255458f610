/*
 * Walks the shop through one table of button presses and checks the skin name, the owned badge and
 * the price coin after each. The same game carries on from row to row, so the rows depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ui/Text.hpp"
#include "scenes/ShopScene.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using menus_test::MenuGame;
namespace shop = scenes::shop;

TEST(ShopCaption, NamesTheSkinOnShowBadgesWhatIsOwnedAndPutsACoinBesideAPrice) {
    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
    // Ownership is written before the scene is entered, so skin 2, two presses of next from the
    // start, is already owned when the walk reaches it.
    game->prefs().setInt(scenes::kShopSkins[2].texture, 1);
    game.enter("InAPp");
    struct Step {
        const char* press;  // null: as the shop opens
        const char* name;
        bool badge;
        bool coin;
    };
    const Step steps[] = {
        {nullptr, "Jungle Green", true, false},            // "Free"
        {shop::kNextButton, "Desert Sand", false, true},   // 1000 coins
        {shop::kNextButton, "Swamp Lurker", true, false},  // bought: no price on show
        {shop::kPrevButton, "Desert Sand", false, true},
        {shop::kPrevButton, "Jungle Green", true, false},  // "Owned"
        {shop::kPrevButton, "Midnight", false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.press != nullptr) {
            game.press(s.press);
        }
        EXPECT_EQ(game.component<engine::Text>(shop::kSkinName).text, s.name);
        EXPECT_EQ(game.shown(shop::kOwnedBadge), s.badge);
        EXPECT_EQ(game.shown(shop::kPriceCoin), s.coin);
    }
}

}  // namespace
