#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Ref.hpp"
#include "scenes/FlowLevelResult.hpp"

namespace levelplay {
class GamePlayz;
}

namespace scenes {

// Plays the whole game the way a player taps through it, pressing the scenes' real buttons:
// agree to the consent panel, close the promotion popup, play, take the skin on show, play, the
// level's button, win the level, next, and on to the following level. Inside "GamePlay" the
// steering belongs to a level player (the level bot); this bot watches the level's panels and
// moves on when it is won. A full-screen ad stops everything else: an interstitial is closed
// once its close button shows, a rewarded video watched to its end.
class FlowBot {
public:
    // One frame of play inside "GamePlay", called before the frame runs.
    using LevelPlayer = std::function<void(engine::Engine&)>;

    FlowBot(engine::Engine& engine, int firstLevel, int lastLevel, LevelPlayer player);

    // Presses whatever the screen on show needs; call once before each frame.
    void beforeFrame();
    // Steps frames, the bot acting before each, until the run is finished, the app quits or
    // `maxFrames` have run; returns the frames run.
    std::uint64_t run(std::uint64_t maxFrames);
    // Every level is done, or the run cannot go on (a level was lost, locked or took too long).
    bool finished() const { return finished_; }
    const std::vector<FlowLevelResult>& results() const { return results_; }
    int currentLevel() const { return level_; }
    // Promotion popups that came up in front of the bot.
    int promoShown() const { return promoShown_; }

    // A level that has not been won after this much game time counts as a timeout.
    double levelTimeLimitSeconds = 300.0;
    // Frames a screen is given to set itself up before the bot touches it.
    int settleFrames = 2;

private:
    bool answerAdOnShow();
    void onMainMenu();
    void onShop();
    void onLevelSelect();
    void onLevel();
    void beginLevel();
    void endLevel(std::string outcome);
    bool press(std::string_view objectName, bool leavesScene);
    bool pressButton(engine::Object& object, bool leavesScene);
    bool pressWinPanelNext();
    std::int32_t coins() const;
    static int killsSoFar(const levelplay::GamePlayz& level);

    engine::Engine& engine_;
    int level_;
    int lastLevel_;
    LevelPlayer player_;
    std::vector<FlowLevelResult> results_;
    std::optional<FlowLevelResult> playing_;  // the level under way, kills as last seen
    std::uint64_t levelStartFrame_ = 0;
    double levelStartTime_ = 0.0;
    std::string scene_;
    int sceneFrames_ = 0;
    // The last press that should change the scene; the screen is left alone until it has.
    engine::Ref<engine::Object> awaitingLoad_;
    bool finished_ = false;
    int promoShown_ = 0;
    int promoWaitFrames_ = 0;
};

}  // namespace scenes
