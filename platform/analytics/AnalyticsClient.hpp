#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics/DependencyCheck.hpp"
#include "platform/analytics/Parameter.hpp"
#include "platform/analytics/RecordedEvent.hpp"
#include "platform/engine/SqliteDb.hpp"

namespace engine {
class Log;
}

namespace analytics {

// The analytics client: named events with text or integer parameters, appended to the "events"
// table of an SQLite file in the data folder together with the time, the current screen and the
// thread that sent them. Events may come from any thread.
class AnalyticsClient {
public:
    struct Options {
        // Whether the dependency check finds what the client needs (the setting
        // "analytics.dependenciesAvailable"; a device without them is simulated with false).
        bool dependenciesResolvable = true;
    };

    static constexpr const char* kFileName = "analytics.db";
    // The client's predefined names for a level start and a level's name.
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* ParameterLevelName = "level_name";

    AnalyticsClient(const std::filesystem::path& file, Options options, engine::Log* log = nullptr);

    // Checks (and where it can, repairs) what the client needs, on a worker thread, then calls
    // `continuation` there with the result.
    DependencyCheck checkAndFixDependenciesAsync(DependencyCheck::Continuation continuation);

    void logEvent(std::string_view name);
    void logEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void logEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    // A failed write is logged as an error line; the caller carries on.
    void logEvent(std::string_view name, const std::vector<Parameter>& parameters);
    void setCurrentScreen(std::string_view screenName);

    // Every recorded event, oldest first.
    std::vector<RecordedEvent> events();

private:
    std::string currentThreadName() const;

    Options options_;
    engine::Log* log_;
    std::thread::id mainThread_;
    std::mutex mutex_;
    engine::SqliteDb db_;
    std::string screen_;
};

}  // namespace analytics
