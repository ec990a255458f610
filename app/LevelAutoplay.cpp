#include "app/LevelAutoplay.hpp"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "ads/AdsSequence.hpp"
#include "ads/adAvailable.hpp"
#include "app/Commands.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/FlowReport.hpp"
#include "scenes/bot/LevelBot.hpp"

namespace app {
namespace {

constexpr const char* kFirstScene = "mainmenu1";
constexpr const char* kLevelSelectScene = "LevelSelect";
// The ad file and the first rewarded video arrive on worker threads, in real time: the headless
// loop, far quicker than real time, gives them a moment between frames.
constexpr std::chrono::milliseconds kAdPatience{5000};
constexpr std::chrono::milliseconds kFramePause{2};

std::int32_t coins(engine::Engine& game) {
    auto* wallet = game.services().find<wallet::Wallet>();
    return wallet != nullptr ? wallet->getCoins(keys::Coins) : 0;
}

const char* outcomeName(scenes::bot::LevelBot::Outcome outcome) {
    switch (outcome) {
        case scenes::bot::LevelBot::Outcome::Won:
            return "won";
        case scenes::bot::LevelBot::Outcome::Failed:
            return "failed";
        case scenes::bot::LevelBot::Outcome::Playing:
            break;
    }
    return "timeout";
}

// A run of the game starts at the main menu, which brings the ad layer (the sequencer survives
// the load of the level); the bot's video revives come from there. Without that scene the level
// is played without ads.
bool rewardedVideoReady();

void bootAdLayer(engine::Engine& game) {
    if (!game.hasScene(kFirstScene)) {
        return;
    }
    game.loadSceneNow(kFirstScene);
    const auto giveUp = std::chrono::steady_clock::now() + kAdPatience;
    while (!rewardedVideoReady() && std::chrono::steady_clock::now() < giveUp) {
        game.step();
        std::this_thread::sleep_for(kFramePause);
    }
}

// A player reaches a level through the level select, which brings the progress store: the win
// is credited and saved as in the game.
void bootProgressStore(engine::Engine& game) {
    if (game.hasScene(kLevelSelectScene)) {
        game.loadSceneNow(kLevelSelectScene);
        game.step();
    }
}

bool rewardedVideoReady() {
    using ads::adAvailable;
    return ads::AdsSequence::instance &&
           (adAvailable::AdmobRewardLoaded == ads::RewardStatus::Loaded ||
            adAvailable::UnityRewardLoaded == ads::RewardStatus::Loaded ||
            adAvailable::FbRewardLoaded == ads::RewardStatus::Loaded);
}

}  // namespace

int runLevelAutoplay(engine::Engine& game, const LevelAutoplayOptions& options, std::FILE* out) {
    bootAdLayer(game);
    bootProgressStore(game);
    game.prefs().setInt(keys::CurrentLevel, options.level);
    game.prefs().setInt(keys::Complete, options.level);
    const std::int32_t coinsBefore = coins(game);
    game.loadSceneNow("GamePlay");
    const std::uint64_t startFrame = game.time().frameCount();
    const double startTime = game.time().time();

    scenes::bot::LevelBot bot(game);
    while (game.time().time() - startTime < options.maxGameSeconds && !game.app().quitRequested()) {
        bot.beforeFrame();
        if (bot.outcome() != scenes::bot::LevelBot::Outcome::Playing) {
            break;
        }
        game.step();
        if (bot.waitingForVideo()) {
            std::this_thread::sleep_for(kFramePause);
        }
    }
    const int kills = bot.kills();  // the level is still loaded: a Next press loads at frame end
    const std::uint64_t frames = game.time().frameCount() - startFrame;
    const double seconds = game.time().time() - startTime;
    const char* outcome = outcomeName(bot.outcome());
    if (options.jsonReport) {
        nlohmann::ordered_json line{{"level", options.level},
                                    {"outcome", outcome},
                                    {"kills", kills},
                                    {"coinsBefore", coinsBefore},
                                    {"coinsAfter", coins(game)},
                                    {"frames", frames},
                                    {"gameSeconds", seconds},
                                    {"saved", scenes::progressSaved()}};
        std::fprintf(out, "%s\n", line.dump().c_str());
    } else {
        std::fprintf(out, "level %d %s: %d kills in %llu frames (%.1f s of game time)%s\n",
                     options.level, outcome, kills, static_cast<unsigned long long>(frames),
                     seconds, scenes::progressSaved() ? "" : ", progress not saved");
    }
    return bot.outcome() == scenes::bot::LevelBot::Outcome::Won ? kExitOk : kExitFailure;
}

}  // namespace app
