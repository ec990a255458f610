/*
 * Stores log lines in a bounded queue and echoes them to stderr as the echo setting asks. Every
 * function here takes the same mutex, so an echoed line and its stored copy keep the same order
 * across threads. Searches see only the lines still stored.
 */
#include "platform/engine/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (echo_ == LogEcho::All || (echo_ == LogEcho::Errors && level == LogLevel::Error)) {
        // The precision limits the read to the view's length, since a string_view need not end in
        // a null character.
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info] ",
                     static_cast<int>(text.size()), text.data());
    }
    if (lines_.size() == capacity_) {
        lines_.pop_front();
    }
    lines_.push_back({level, std::string(text)});
}

void Log::setEcho(LogEcho echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

std::vector<LogLine> Log::lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk it while other threads write.
    return {lines_.begin(), lines_.end()};
}

std::size_t Log::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts lines whose whole text matches; containsSubstring finds parts.
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::size_t Log::countLevel(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

bool Log::containsSubstring(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
