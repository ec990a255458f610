#include "scenes/FlowBot.hpp"

#include <chrono>
#include <thread>

#include "ads/Promo_Image.hpp"
#include "levelplay/GamePlayz.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/AdLayerScene.hpp"
#include "scenes/FlowReport.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/ShopScene.hpp"

namespace scenes {
namespace {
// Frames, a millisecond or more each, that the bot waits in the menu for the promotion.
constexpr int kPromoWaitFrames = 1000;
}  // namespace

FlowBot::FlowBot(engine::Engine& engine, int firstLevel, int lastLevel, LevelPlayer player)
    : engine_(engine), level_(firstLevel), lastLevel_(lastLevel), player_(std::move(player)) {}

std::uint64_t FlowBot::run(std::uint64_t maxFrames) {
    std::uint64_t frames = 0;
    while (!finished_ && frames < maxFrames && !engine_.app().quitRequested()) {
        beforeFrame();
        engine_.step();
        ++frames;
    }
    return frames;
}

void FlowBot::beforeFrame() {
    if (finished_ || answerAdOnShow()) {
        return;
    }
    const std::string& scene = engine_.activeSceneName();
    if (scene != scene_) {
        if (scene_ == "GamePlay" && playing_) {
            // Left the level by another way than its win panel's next button.
            endLevel("failed");
        }
        scene_ = scene;
        sceneFrames_ = 0;
        promoWaitFrames_ = 0;
    }
    if (scene == "GamePlay") {
        onLevel();
        return;
    }
    if (awaitingLoad_) {
        return;  // a press is taking the game to another screen
    }
    if (++sceneFrames_ <= settleFrames) {
        return;
    }
    if (scene == "mainmenu1" || scene == "MainMenu") {
        onMainMenu();
    } else if (scene == "InAPp") {
        onShop();
    } else if (scene == "LevelSelect" || scene == "LevelSelection") {
        onLevelSelect();
    }
}

// The ad covers the screen: the bot waits out an interstitial's count-down and closes it, and
// sits through a video, as a player does.
bool FlowBot::answerAdOnShow() {
    auto* clients = engine_.services().find<adclients::AdClients>();
    if (clients == nullptr || !clients->screen().showing()) {
        return false;
    }
    clients->screen().advance(engine_.config().fixedFrameTime);
    std::optional<adclients::ShowingAd> ad = clients->screen().showing();
    if (ad && ad->kind == adclients::AdKind::Interstitial && ad->closable()) {
        clients->screen().close();
    }
    return true;
}

void FlowBot::onMainMenu() {
    if (engine_.find(mainmenu::kPrivacyPanel) != nullptr) {
        press(mainmenu::kAgreeButton, false);
        return;
    }
    if (engine_.find(adlayer::kPromoImage) != nullptr) {
        ++promoShown_;
        press(adlayer::kPromoClose, false);
        return;
    }
    // The promotion comes up after the consent, once its images have come over the network and
    // the chosen one is decoded: the bot gives it a moment of real time before playing, as a
    // player looks at the menu first.
    const ads::Promo_Image* promo = ads::Promo_Image::ins.get();
    const bool promoDue =
        engine_.find(adlayer::kPromoCanvas) != nullptr &&
        (engine_.find(adlayer::kPromoPanel) == nullptr || (promo != nullptr && promo->revealing()));
    if (promoDue && ++promoWaitFrames_ <= kPromoWaitFrames) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    press(mainmenu::kPlayButton, true);
}

void FlowBot::onShop() {
    // The play button takes the skin on show into the level.
    press(shop::kPlayButton, true);
}

void FlowBot::onLevelSelect() {
    if (level_ > lastLevel_) {
        finished_ = true;
        return;
    }
    std::string name = std::to_string(level_);
    for (engine::Button* button : engine_.findObjectsOfType<engine::Button>()) {
        if (button->object().name() != name) {
            continue;
        }
        beginLevel();
        if (!button->interactable) {
            endLevel("locked");
        } else if (!pressButton(button->object(), true)) {
            endLevel("failed");
        }
        return;
    }
}

void FlowBot::onLevel() {
    levelplay::GamePlayz* level = levelplay::GamePlayz::ins.get();
    if (level == nullptr || !playing_ || awaitingLoad_) {
        return;
    }
    playing_->kills = killsSoFar(*level);
    // The win panel is this bot's to answer, once it has been up for a moment.
    if (levelplay::isActive(level->WinLevelUp)) {
        if (++sceneFrames_ > settleFrames && pressWinPanelNext()) {
            endLevel("won");
        }
        return;
    }
    sceneFrames_ = 0;
    if (levelplay::isActive(level->WinFailed)) {
        endLevel("failed");
        return;
    }
    if (engine_.time().time() - levelStartTime_ > levelTimeLimitSeconds) {
        endLevel("timeout");
        return;
    }
    if (player_) {
        player_(engine_);
    }
}

void FlowBot::beginLevel() {
    FlowLevelResult result;
    result.level = level_;
    result.coinsBefore = coins();
    playing_ = result;
    levelStartFrame_ = engine_.time().frameCount();
    levelStartTime_ = engine_.time().time();
}

void FlowBot::endLevel(std::string outcome) {
    if (!playing_) {
        return;
    }
    FlowLevelResult result = *playing_;
    playing_.reset();
    result.outcome = std::move(outcome);
    result.coinsAfter = coins();
    result.frames = engine_.time().frameCount() - levelStartFrame_;
    result.gameSeconds = engine_.time().time() - levelStartTime_;
    result.saved = progressSaved();
    bool won = result.outcome == "won";
    results_.push_back(std::move(result));
    if (won) {
        ++level_;
    } else {
        finished_ = true;
    }
}

bool FlowBot::press(std::string_view objectName, bool leavesScene) {
    engine::Object* object = engine_.find(objectName);
    return object != nullptr && pressButton(*object, leavesScene);
}

bool FlowBot::pressButton(engine::Object& object, bool leavesScene) {
    auto* button = object.getComponent<engine::Button>();
    if (button == nullptr || !button->press()) {
        return false;
    }
    if (leavesScene) {
        awaitingLoad_ = object.ref();
    }
    return true;
}

bool FlowBot::pressWinPanelNext() {
    engine::Object& panel = *levelplay::GamePlayz::ins->WinLevelUp;
    for (engine::Button* button : engine_.findObjectsOfType<engine::Button>()) {
        engine::Object& candidate = button->object();
        bool onPanel = candidate.transform().isDescendantOf(panel.transform());
        if (onPanel && candidate.name().find("Next") != std::string::npos) {
            return pressButton(candidate, true);
        }
    }
    return false;
}

int FlowBot::killsSoFar(const levelplay::GamePlayz& level) {
    auto index = static_cast<std::size_t>(level.indexLevel);
    if (level.indexLevel < 1 || index > level.targets.size()) {
        return 0;
    }
    return level.targets[index - 1] - level.countEnemies;
}

std::int32_t FlowBot::coins() const {
    return engine_.services().get<wallet::Wallet>().getCoins(keys::Coins);
}

}  // namespace scenes
