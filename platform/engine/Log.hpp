#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// Which lines also go to stderr as they are written: none (tests), errors only (every command, so
// that a failure reaches the person at the terminal), or all (the command line's --verbose).
enum class LogEcho { None, Errors, All };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Ad callbacks and the analytics continuation write from worker threads, so every
// call is locked. Tests read what was written; only the newest lines are kept so that a long
// soak does not grow without bound.
class Log {
public:
    explicit Log(LogEcho echo = LogEcho::None, std::size_t capacity = 20000)
        : capacity_(capacity), echo_(echo) {}

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    void setEcho(LogEcho echo);

    std::vector<LogLine> lines() const;
    std::size_t count(std::string_view text) const;
    std::size_t countLevel(LogLevel level) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    bool containsSubstring(std::string_view part) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<LogLine> lines_;
    std::size_t capacity_;
    LogEcho echo_;
};

}  // namespace engine
