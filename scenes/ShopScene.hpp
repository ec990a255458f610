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
    std::int32_t price;  // coins; the first skin is free
};

// The shop's skins in order: "PlayerIndex" is a position in this list, and the level dresses the
// predator from the same order (the order of the generated skin textures).
inline constexpr std::array<ShopSkin, 6> kShopSkins = {{{"SkinGreen", 0},
                                                        {"SkinDesert", 1000},
                                                        {"SkinSwamp", 2500},
                                                        {"SkinAlbino", 5000},
                                                        {"SkinTiger", 8000},
                                                        {"SkinNight", 12000}}};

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
}  // namespace shop

}  // namespace scenes
