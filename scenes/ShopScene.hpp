#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/engine/Engine.hpp"

namespace scenes {

// A skin of the predator as the character shop sells it. The texture's name is also the skin's
// owned-flag key, so renaming one makes it unowned again.
struct ShopSkin {
    std::string_view texture;
    std::int32_t price;     // coins; the first skin is free
    std::string_view name;  // as the shop shows it
};

// The shop's skins in order: "PlayerIndex" is a position in this list, and the level dresses the
// predator from the same order (the order of the generated skin textures).
inline constexpr std::array<ShopSkin, 6> kShopSkins = {{{"SkinGreen", 0, "Jungle Green"},
                                                        {"SkinDesert", 1000, "Desert Sand"},
                                                        {"SkinSwamp", 2500, "Swamp Lurker"},
                                                        {"SkinAlbino", 5000, "Albino"},
                                                        {"SkinTiger", 8000, "Tiger Stripe"},
                                                        {"SkinNight", 12000, "Midnight"}}};

// "InAPp": the character shop with its display model, browse, buy and video buttons and its
// panels.
void buildShopScene(engine::Engine& engine);

// The score shop leaves for "LevelSelection" and "MainMenu"; the rest of the game calls those
// scenes "LevelSelect" and "mainmenu1". Both names lead to the same scenes.
void registerScoreShopSceneNames(engine::Engine& engine);

// The shop's objects by name, for the bot and the tests.
namespace shop {
inline constexpr const char* kDisplayModel = "ShopPredator";
inline constexpr const char* kNextButton = "NextButton";
inline constexpr const char* kPrevButton = "PrevButton";
inline constexpr const char* kBuyButton = "BuyButton";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kHomeButton = "HomeButton";
inline constexpr const char* kBuyYesButton = "BuyYesButton";
inline constexpr const char* kBuyNoButton = "BuyNoButton";
inline constexpr const char* kWatchVideoYesButton = "WatchVideoYesButton";
inline constexpr const char* kWatchVideoCancelButton = "WatchVideoCancelButton";
inline constexpr const char* kFreeCoinsButton = "FreeCoinsButton";
inline constexpr const char* kBuyCanvas = "BuyCanvas";
inline constexpr const char* kNotEnough = "NotEnough";
inline constexpr const char* kPriceTag = "PriceTag";
inline constexpr const char* kSkinName = "SkinName";
inline constexpr const char* kOwnedBadge = "OwnedBadge";
inline constexpr const char* kPriceCoin = "PriceCoin";
}  // namespace shop

}  // namespace scenes
