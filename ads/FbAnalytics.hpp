#pragma once

#include <atomic>
#include <string>

#include "platform/analytics/AnalyticsClient.hpp"
#include "platform/analytics/DependencyCheck.hpp"
#include "platform/analytics/DependencyStatus.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace ads {

// The one way the game reports events to analytics. At its first frame it publishes itself and
// starts the client's dependency check; once the check finds everything there it sends
// "game_start" from the check's worker thread.
class FbAnalytics : public engine::Behaviour {
public:
    // The logger of the current scene, set at its first frame; empty once that object is gone.
    static inline engine::Ref<FbAnalytics> f_base;

    static constexpr const char* EVENT_AD_REWARD_PROMPT = "ad_reward_prompt";
    static constexpr const char* EVENT_AD_REWARD_IMPRESSION = "ad_reward_impression";
    static constexpr const char* EVENT_LEVEL_FAIL = "level_fail";
    static constexpr const char* EVENT_LEVEL_SUCCESS = "level_success";
    static constexpr const char* EVENT_LEVEL_WRONG_ANSWER = "level_wrong_answer";
    static constexpr const char* EVENT_GAME_START = "game_start";
    static constexpr const char* EVENT_GAME_COMPLETE = "game_complete";
    static constexpr const char* PARAM_AD_UNIT_ID = "ad_unit_id";
    static constexpr const char* PARAM_ELAPSED_TIME_SEC = "elapsed_time_sec";
    static constexpr const char* PARAM_HINT_USED = "hint_used";
    static constexpr const char* PARAM_Score = "Score";
    static constexpr const char* PARAM_NUMBER_OF_CORRECT_ANSWERS = "number_of_correct_answers";
    static constexpr const char* SCREEN_MAIN = "main";
    static constexpr const char* SCREEN_GAME = "game";

    // Written by the check's worker thread, hence atomic.
    std::atomic<analytics::DependencyStatus> dependencyStatus{
        analytics::DependencyStatus::UnavailableOther};

    void onStart() override;
    void onDestroy() override;

    void LogGameStart();
    void LogLevelStart(std::string levelName);
    void LogLevelWrongAnswer(std::string levelName);
    void LogAdRewardPrompt(std::string adUnitId);
    void LogAdRewardImpression(std::string adUnitId);
    void LogLevelSuccess(std::string levelName, int score);
    void LogLevelFail(std::string levelName, int score);
    void LogGameComplete(int numberOfCorrectAnswers);
    void SetScreenName(std::string screenName);
    void next();

    // The client of this engine: the one provided as a service, else one made on the data folder
    // (its dependencies per the setting "analytics.dependenciesAvailable") and provided.
    static analytics::AnalyticsClient& clientOf(engine::Engine& engine);

private:
    void dependenciesChecked(analytics::DependencyStatus status);
    void logLevel(const char* event, const std::string& levelName, int score);
    analytics::AnalyticsClient& client();

    // Taken at the first frame, before the check starts, so the worker never looks it up.
    analytics::AnalyticsClient* client_ = nullptr;
    analytics::DependencyCheck check_;
};

}  // namespace ads
