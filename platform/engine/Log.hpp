#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Ad callbacks and the analytics continuation write from worker threads, so every
// call is locked. Tests read what was written; only the newest lines are kept so that a long
// soak does not grow without bound.
class Log {
public:
    explicit Log(std::size_t capacity = 20000) : capacity_(capacity) {}

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Lines also go to stderr as they are written (the command line's --verbose).
    void setEcho(bool echo);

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
    bool echo_ = false;
};

}  // namespace engine
