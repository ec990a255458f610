/*
 * Sends the game's events to one analytics client shared through the engine's services. onStart
 * publishes this object, fixes the client and starts the dependency check; the answer arrives in
 * dependenciesChecked, which stores and logs the status and, if everything is available, sends the
 * game-start event. The Log methods neither wait for that check nor look at its result.
 */
#include "ads/FbAnalytics.hpp"

#include <memory>

#include "platform/engine/Engine.hpp"

namespace ads {
namespace {
constexpr const char* kDependenciesSetting = "analytics.dependenciesAvailable";
// The scene that next() opens: position 1 of the game's scene list.
constexpr std::size_t kNextScenePosition = 1;
}  // namespace

// Later calls find the client that the first one provided, so the loggers of successive scenes
// share it. The dependency setting is read when the client is made here, not on later lookups.
analytics::AnalyticsClient& FbAnalytics::clientOf(engine::Engine& engine) {
    if (auto* client = engine.services().find<analytics::AnalyticsClient>()) {
        return *client;
    }
    analytics::AnalyticsClient::Options options;
    options.dependenciesResolvable = engine.settings().getBool(kDependenciesSetting, true);
    return engine.services().provide(std::make_shared<analytics::AnalyticsClient>(
        engine.files().resolve(analytics::AnalyticsClient::kFileName), options, &engine.log()));
}

void FbAnalytics::onStart() {
    f_base = engine::refTo(this);
    client_ = &clientOf(engine());
    check_ = client_->checkAndFixDependenciesAsync(
        [this](analytics::DependencyStatus status) { dependenciesChecked(status); });
}

// Before onStart has run, client_ is null and the lookup goes through the services, so an event
// logged that early still reaches a client.
analytics::AnalyticsClient& FbAnalytics::client() {
    return client_ != nullptr ? *client_ : clientOf(engine());
}

void FbAnalytics::onDestroy() {
    // The continuation uses this object: it must have finished before the object goes.
    check_.wait();
}

void FbAnalytics::dependenciesChecked(analytics::DependencyStatus status) {
    dependencyStatus = status;
    const std::string name(analytics::statusName(status));
    if (status == analytics::DependencyStatus::Available) {
        engine().log().info("All Kelvora dependencies: " + name);
        LogGameStart();
    } else {
        engine().log().error("Could not resolve all Kelvora dependencies: " + name);
    }
}

void FbAnalytics::LogGameStart() {
    client().logEvent(EVENT_GAME_START);
}

void FbAnalytics::LogLevelStart(std::string levelName) {
    client().logEvent(analytics::AnalyticsClient::EventLevelStart,
                      analytics::AnalyticsClient::ParameterLevelName, levelName);
}

void FbAnalytics::LogLevelWrongAnswer(std::string levelName) {
    client().logEvent(EVENT_LEVEL_WRONG_ANSWER, analytics::AnalyticsClient::ParameterLevelName,
                      levelName);
}

void FbAnalytics::LogAdRewardPrompt(std::string adUnitId) {
    client().logEvent(EVENT_AD_REWARD_PROMPT, PARAM_AD_UNIT_ID, adUnitId);
}

void FbAnalytics::LogAdRewardImpression(std::string adUnitId) {
    client().logEvent(EVENT_AD_REWARD_IMPRESSION, PARAM_AD_UNIT_ID, adUnitId);
}

void FbAnalytics::LogLevelSuccess(std::string levelName, int score) {
    logLevel(EVENT_LEVEL_SUCCESS, levelName, score);
}

void FbAnalytics::LogLevelFail(std::string levelName, int score) {
    logLevel(EVENT_LEVEL_FAIL, levelName, score);
}

// Success and failure share this builder, so both events carry the same two parameters, level name
// and score.
void FbAnalytics::logLevel(const char* event, const std::string& levelName, int score) {
    client().logEvent(event, {{analytics::AnalyticsClient::ParameterLevelName, levelName},
                              {PARAM_Score, std::int64_t{score}}});
}

void FbAnalytics::LogGameComplete(int numberOfCorrectAnswers) {
    client().logEvent(EVENT_GAME_COMPLETE, PARAM_NUMBER_OF_CORRECT_ANSWERS,
                      std::int64_t{numberOfCorrectAnswers});
}

void FbAnalytics::SetScreenName(std::string screenName) {
    client().setCurrentScreen(screenName);
}

void FbAnalytics::next() {
    // The engine keeps its scenes by name; in that order "InAPp" stands at position 1, as in the
    // game's own list (mainmenu1, InAPp, LevelSelect, Loading, GamePlay).
    auto names = engine().sceneNames();
    // Capitals sort before small letters, which gives GamePlay, InAPp, LevelSelect, Loading,
    // mainmenu1. The target depends on that set: a new scene sorting before InAPp would shift it.
    // With fewer than two scenes nothing is loaded.
    if (names.size() > kNextScenePosition) {
        engine().loadScene(names[kNextScenePosition]);
    }
}

}  // namespace ads
