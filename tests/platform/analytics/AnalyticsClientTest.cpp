/*
 * Logs events to a database file and reads them back to check what was stored: name, parameters as
 * JSON text, current screen, thread label and time. The main thread and workers write through the
 * same client. The temporary directory is declared before the client in each test, so it outlives
 * the open database.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsClient.hpp"
#include "platform/engine/Log.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using analytics::AnalyticsClient;
using analytics::DependencyStatus;
using testing_support::TempDir;

TEST(AnalyticsClient, EachOverloadStoresItsParametersAsJsonInOrder) {
    TempDir dir;
    AnalyticsClient client(dir / "analytics.db", {});
    client.logEvent("a");
    client.logEvent("b", "name", "Level 3");
    client.logEvent("c", "Score", std::int64_t{-450});
    // Parameters keep the order they were given in, so z stays ahead of a; storage that sorted its
    // keys would fail here.
    client.logEvent("d", {{"z", std::string("last")}, {"a", std::int64_t{1}}});
    client.logEvent("e", "quote", "say \"hi\"\n");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "{}"},
        {"b", R"({"name":"Level 3"})"},
        {"c", R"({"Score":-450})"},
        {"d", R"({"z":"last","a":1})"},
        {"e", R"({"quote":"say \"hi\"\n"})"},
    };
    auto events = client.events();
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].event, expected[i].first);
        EXPECT_EQ(events[i].parameters, expected[i].second) << expected[i].first;
        EXPECT_EQ(events[i].thread, "main");
        // 2026-12-22T22:30:00.123Z
        EXPECT_EQ(events[i].time.size(), 24u) << events[i].time;
        EXPECT_EQ(events[i].time.back(), 'Z');
    }
}

TEST(AnalyticsClient, NamesAndValuesAreStoredAsDataNeverAsSql) {
    TempDir dir;
    const std::string hostile = "x', 'y'); DROP TABLE events; --";
    {
        AnalyticsClient client(dir / "analytics.db", {});
        client.setCurrentScreen(hostile);
        client.logEvent(hostile, hostile, hostile);
        client.logEvent("after");
    }
    // The inner scope has closed the first client, so this one reads what reached the file, not
    // what was held in memory. Had the name run as SQL, the table and the "after" event would be
    // gone.
    AnalyticsClient reopened(dir / "analytics.db", {});
    auto events = reopened.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, hostile);
    EXPECT_EQ(events[0].screen, hostile);
    EXPECT_EQ(events[1].event, "after");
}

TEST(AnalyticsClient, TheCurrentScreenGoesWithEachEventFromThenOn) {
    TempDir dir;
    AnalyticsClient client(dir / "analytics.db", {});
    // No screen is set yet, so this event stores an empty one, and setting a screen later does not
    // change it.
    client.logEvent("before");
    client.setCurrentScreen("main");
    client.logEvent("during");
    client.setCurrentScreen("game");
    client.logEvent("later");
    auto events = client.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].screen, "");
    EXPECT_EQ(events[1].screen, "main");
    EXPECT_EQ(events[2].screen, "game");
}

TEST(AnalyticsClient, TheDependencyCheckAnswersOnAWorkerThreadAsConfigured) {
    struct Case {
        bool resolvable;
        DependencyStatus status;
    };
    for (const Case c : {Case{true, DependencyStatus::Available},
                         Case{false, DependencyStatus::UnavailableMissing}}) {
        TempDir dir;
        AnalyticsClient client(dir / "analytics.db", {.dependenciesResolvable = c.resolvable});
        std::atomic<int> calls{0};
        // Starts at a status neither case expects, so a continuation that never ran cannot look
        // like a right answer.
        std::atomic<DependencyStatus> seen{DependencyStatus::UnavailableOther};
        // This needs no atomic: the worker writes it before the join at the end of the scope, and
        // the main thread reads it after.
        std::thread::id ranOn;
        {
            auto check = client.checkAndFixDependenciesAsync([&](DependencyStatus status) {
                ranOn = std::this_thread::get_id();
                seen = status;
                client.logEvent("from_check");
                ++calls;
            });
            // Leaving the scope joins the worker: the continuation has run by then.
        }
        EXPECT_EQ(calls.load(), 1);
        EXPECT_EQ(seen.load(), c.status);
        EXPECT_NE(ranOn, std::this_thread::get_id());
        auto events = client.events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].thread, "worker");
    }
}

TEST(AnalyticsClient, EventsFromManyThreadsAreAllKept) {
    TempDir dir;
    AnalyticsClient client(dir / "analytics.db", {});
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&client, t] {
            for (int i = 0; i < 25; ++i) {
                client.logEvent("tick", "sender", std::int64_t{t});
            }
        });
    }
    for (auto& s : senders) {
        s.join();
    }
    // 4 senders times 25 events make 100, so a lost or doubled write would change the count.
    EXPECT_EQ(client.events().size(), 100u);
}

}  // namespace
