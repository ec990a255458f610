/*
 * Checks which analytics events the logger component sends, with what parameters, and from which
 * thread. start() sets the outcome of the dependency check, creates the logger and steps one
 * frame, which publishes it in f_base and begins the check. finishCheck() then removes the logger,
 * which waits for the check to end, and events() reads what the engine's client has recorded.
 * Whatever the check itself sends or logs has to be read after finishCheck(), since it may come
 * from another thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/FbAnalytics.hpp"
#include "platform/analytics/AnalyticsClient.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using analytics::RecordedEvent;

// A logger in a scene of its own; the dependency check finds the client's dependencies or not as
// the setting says.
class FbAnalyticsTest : public ::testing::Test {
protected:
    // The setting must be in place before step(), because that first frame starts the check that
    // reads it.
    void start(bool dependenciesAvailable) {
        game->settings().set("analytics.dependenciesAvailable", dependenciesAvailable);
        logger = &game->createObject("Analytics").addComponent<ads::FbAnalytics>();
        game->step();  // first frame: publishes itself and starts the check
    }
    // Removing the logger waits for its check's continuation, whatever thread it is on.
    void finishCheck() {
        game->remove(logger->object());
        game->step();
    }
    // The client is looked up through the engine and not the logger, so this still works after
    // finishCheck(). The matches are copies, in the order they were recorded.
    std::vector<RecordedEvent> events(const std::string& name) {
        std::vector<RecordedEvent> found;
        for (auto& e : ads::FbAnalytics::clientOf(*game).events()) {
            if (e.event == name) {
                found.push_back(e);
            }
        }
        return found;
    }

    testing_support::TestEngine game;
    // Not owned: the component belongs to the object created in start().
    ads::FbAnalytics* logger = nullptr;
};

TEST_F(FbAnalyticsTest, LevelResultsCarryTheLevelNameAndTheScoreAsAnInteger) {
    start(true);
    ASSERT_EQ(ads::FbAnalytics::f_base.get(), logger);
    ads::FbAnalytics::f_base->LogLevelSuccess("Level 3", 450);
    ads::FbAnalytics::f_base->LogLevelFail("Level 3", 450);
    finishCheck();
    for (const char* name : {"level_success", "level_fail"}) {
        auto found = events(name);
        ASSERT_EQ(found.size(), 1u) << name;
        auto parameters = nlohmann::json::parse(found[0].parameters);
        EXPECT_EQ(parameters.size(), 2u) << name;
        EXPECT_EQ(parameters.at(analytics::AnalyticsClient::ParameterLevelName), "Level 3");
        // Checked apart from the value, because the JSON library treats 450 and 450.0 as equal.
        ASSERT_TRUE(parameters.at("Score").is_number_integer()) << name;
        EXPECT_EQ(parameters.at("Score"), 450);
        // The level calls are made on the test's own thread, unlike game_start, which comes from
        // the check.
        EXPECT_EQ(found[0].thread, "main");
    }
}

TEST_F(FbAnalyticsTest, AvailableDependenciesSendGameStartFromTheWorker) {
    start(true);
    finishCheck();
    auto starts = events("game_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].thread, "worker");
    EXPECT_EQ(starts[0].parameters, "{}");
    EXPECT_EQ(game->log().count("All Kelvora dependencies: Available"), 1u);
    EXPECT_EQ(game->log().countLevel(engine::LogLevel::Error), 0u);
}

TEST_F(FbAnalyticsTest, UnresolvableDependenciesLogOnceSendNoStartButLevelEventsStillGo) {
    start(false);
    EXPECT_EQ(ads::FbAnalytics::f_base.get(), logger);
    // Sent whatever the check finds: a failed check holds back game_start only.
    ads::FbAnalytics::f_base->LogLevelSuccess("Level 1", 10);
    finishCheck();
    EXPECT_TRUE(events("game_start").empty());
    EXPECT_EQ(game->log().count("Could not resolve all Kelvora dependencies: UnavailableMissing"),
              1u);
    // Together with the line above, this shows the dependency message to be the only error logged.
    EXPECT_EQ(game->log().countLevel(engine::LogLevel::Error), 1u);
    EXPECT_EQ(events("level_success").size(), 1u);
}

TEST_F(FbAnalyticsTest, EveryOperationSendsItsEventWithItsParameters) {
    // The parameters are compared as raw text, so spacing and quoting count: the 12 must appear
    // without quotes. Each case has a single key, so key order does not come into it.
    struct Case {
        std::function<void(ads::FbAnalytics&)> call;
        std::string event;
        std::string parameters;
    };
    const std::vector<Case> cases = {
        {[](auto& f) { f.LogLevelStart("Level 2"); }, "level_start", R"({"level_name":"Level 2"})"},
        {[](auto& f) { f.LogLevelWrongAnswer("Level 4"); }, "level_wrong_answer",
         R"({"level_name":"Level 4"})"},
        {[](auto& f) { f.LogAdRewardPrompt("unit-1"); }, "ad_reward_prompt",
         R"({"ad_unit_id":"unit-1"})"},
        {[](auto& f) { f.LogAdRewardImpression("unit-2"); }, "ad_reward_impression",
         R"({"ad_unit_id":"unit-2"})"},
        {[](auto& f) { f.LogGameComplete(12); }, "game_complete",
         R"({"number_of_correct_answers":12})"},
    };
    start(false);
    for (const Case& c : cases) {
        c.call(*logger);
    }
    finishCheck();
    for (const Case& c : cases) {
        auto found = events(c.event);
        ASSERT_EQ(found.size(), 1u) << c.event;
        EXPECT_EQ(found[0].parameters, c.parameters);
    }
}

TEST_F(FbAnalyticsTest, TheScreenNameGoesWithLaterEvents) {
    start(false);
    // Must be set before the event is logged, as the event carries the screen name current at that
    // moment.
    logger->SetScreenName(ads::FbAnalytics::SCREEN_GAME);
    logger->LogLevelFail("Level 5", 0);
    finishCheck();
    auto found = events("level_fail");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].screen, "game");
}

TEST_F(FbAnalyticsTest, ALevelEventBeforeTheCheckHasRunIsSentAtOnce) {
    // start() is not used here because it steps a frame, and the point is to log before that.
    logger = &game->createObject("Analytics").addComponent<ads::FbAnalytics>();
    logger->LogLevelSuccess("Level 3", 450);  // its first frame, and so the check, is still ahead
    EXPECT_EQ(events("level_success").size(), 1u);
    // The status still has its initial value, which shows that no check has reported yet.
    EXPECT_EQ(logger->dependencyStatus.load(), analytics::DependencyStatus::UnavailableOther);
}

TEST_F(FbAnalyticsTest, NextOpensTheSceneAtPositionOne) {
    // Positions follow the order of registration and count from 0, so "mainmenu1" is 0 and "InAPp"
    // is 1. The scenes build nothing, since only the choice of name matters.
    for (const char* name : {"mainmenu1", "InAPp", "LevelSelect", "Loading", "GamePlay"}) {
        game->registerScene(name, [](engine::Engine&) {});
    }
    start(false);
    logger->next();
    // No frame is stepped after next(), so the request is still pending and can be read here.
    EXPECT_EQ(game->pendingScene(), std::optional<std::string>("InAPp"));
}

}  // namespace
