/*
 * Turns each event into one database row, stamped with UTC time, the current screen and the
 * sending thread. Every shorter logEvent overload ends in the vector one, which does the writing.
 * One mutex covers the database and the screen name, so a row gets the screen that was set when
 * its insert began.
 */
#include "platform/analytics/AnalyticsClient.hpp"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.hpp"

namespace analytics {
namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL,"
    " event TEXT NOT NULL,"
    " parameters TEXT NOT NULL,"
    " screen TEXT NOT NULL,"
    " thread TEXT NOT NULL)";

std::string utcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // Only the part below one second is kept, since strftime has no field for it; both parts come
    // from the same clock reading.
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Adding 1000 and dropping the first digit pads to three digits: 7 becomes 1007, then "007".
    return std::string(text, n) + "." + std::to_string(1000 + millis).substr(1) + "Z";
}

// An empty list gives "{}". A repeated name keeps its first position but takes the last value, so
// level=1 then level=2 gives {"level":2}.
std::string toJson(const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Parameter& p : parameters) {
        std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
    }
    // Replacement characters instead of an exception for text that is not UTF-8.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// The constructing thread is remembered as the main one, so build the client there or the recorded
// thread names will be wrong.
AnalyticsClient::AnalyticsClient(const std::filesystem::path& file, Options options,
                                 engine::Log* log)
    : options_(options),
      log_(log),
      mainThread_(std::this_thread::get_id()),
      db_(file, kSchema, log) {}

DependencyCheck AnalyticsClient::checkAndFixDependenciesAsync(
    DependencyCheck::Continuation continuation) {
    // The option alone decides the result, before the worker starts.
    DependencyStatus result = options_.dependenciesResolvable
                                  ? DependencyStatus::Available
                                  : DependencyStatus::UnavailableMissing;
    // The returned check owns the worker thread, so a caller that discards it blocks until the
    // continuation ends.
    return DependencyCheck(result, std::move(continuation));
}

void AnalyticsClient::logEvent(std::string_view name) {
    logEvent(name, {});
}

void AnalyticsClient::logEvent(std::string_view name, std::string_view parameter,
                               std::string_view value) {
    logEvent(name, {Parameter{std::string(parameter), std::string(value)}});
}

void AnalyticsClient::logEvent(std::string_view name, std::string_view parameter,
                               std::int64_t value) {
    logEvent(name, {Parameter{std::string(parameter), value}});
}

void AnalyticsClient::logEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    // Text, thread name and time are prepared before locking, which keeps the lock to the insert
    // itself.
    std::string json = toJson(parameters);
    std::string thread = currentThreadName();
    std::string time = utcNow();
    std::lock_guard lock(mutex_);
    try {
        db_.prepare(
               "INSERT INTO events (time, event, parameters, screen, thread) VALUES (?, ?, ?, ?, "
               "?)")
            .bind(1, time)
            .bind(2, name)
            .bind(3, json)
            .bind(4, screen_)
            .bind(5, thread)
            .run();
    } catch (const engine::DatabaseError& e) {
        // The log is optional; without one a failed insert is dropped silently.
        if (log_ != nullptr) {
            log_->error("analytics event " + std::string(name) + " not recorded: " + e.what());
        }
    }
}

void AnalyticsClient::setCurrentScreen(std::string_view screenName) {
    std::lock_guard lock(mutex_);
    // Affects later events only; until the first call events carry an empty screen.
    screen_ = screenName;
}

std::vector<RecordedEvent> AnalyticsClient::events() {
    std::lock_guard lock(mutex_);
    std::vector<RecordedEvent> rows;
    // The id follows insertion order, which separates events that share a millisecond.
    auto query =
        db_.prepare("SELECT time, event, parameters, screen, thread FROM events ORDER BY id");
    while (query.step()) {
        rows.push_back({query.columnText(0), query.columnText(1), query.columnText(2),
                        query.columnText(3), query.columnText(4)});
    }
    return rows;
}

std::string AnalyticsClient::currentThreadName() const {
    return std::this_thread::get_id() == mainThread_ ? "main" : "worker";
}

}  // namespace analytics
