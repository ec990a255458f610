/*
 * Ties scene names to the functions that build them, so that scenes can be asked for by name; the
 * main menu's builder is wrapped in the ad layer, and the score shop's names are added last.
 */
#include "scenes/AdLayerScene.hpp"
#include "scenes/Game.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/LevelSelectScene.hpp"
#include "scenes/LoadingScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/ShopScene.hpp"

namespace scenes {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("LevelSelect", buildLevelSelectScene);
    engine.registerScene("mainmenu1", withAdLayer(buildMainMenuScene));
    engine.registerScene("InAPp", buildShopScene);
    engine.registerScene("Loading", buildLoadingScene);
    engine.registerScene("GamePlay", buildGamePlayScene);
    registerScoreShopSceneNames(engine);
}

}  // namespace scenes
