/*
 * Refreshes the skin's name, the owned badge and the price coin from the shop's state at the end
 * of each frame. Each widget is updated on its own, so an unset reference leaves the others
 * working, and an index outside kShopSkins leaves the caption as it was.
 */
#include "scenes/ShopSkinCaption.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/Engine.hpp"
#include "scenes/ShopScene.hpp"

namespace scenes {
namespace {

// Accepts digits alone: "2500" is an amount, while an empty text or any word is not. The unsigned
// char matters, as std::isdigit is undefined for negative values.
bool isAmount(const std::string& text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

// After the frame's presses: the caption follows the shop's own state, never the other way.
void ShopSkinCaption::onLateUpdate() {
    menus::InAppPurchase* s = shop.get();
    if (s == nullptr || s->PlayerIndex < 0 ||
        static_cast<std::size_t>(s->PlayerIndex) >= kShopSkins.size()) {
        return;
    }
    const auto skin = static_cast<std::size_t>(s->PlayerIndex);
    if (engine::Text* label = name.get()) {
        label->text = std::string(kShopSkins[skin].name);
    }
    if (engine::Object* badge = ownedBadge.get()) {
        badge->setActive(owned(skin));
    }
    if (engine::Object* coin = priceCoin.get()) {
        coin->setActive(s->Text_Price && isAmount(s->Text_Price->text));
    }
}

bool ShopSkinCaption::owned(std::size_t skin) const {
    // The first skin is free and counts as owned without a saved flag.
    return skin == 0 || engine().prefs().getInt(std::string(kShopSkins[skin].texture)) == 1;
}

}  // namespace scenes
