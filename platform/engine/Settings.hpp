#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named settings ("ads.server", "wallet.startingCoins", ...) from JSON files and the command line.
// Later sources override earlier ones; a missing setting reads as the caller's fallback.
class Settings {
public:
    // Deeper nesting than this is no setting of ours, and is refused before it is parsed.
    static constexpr std::size_t kMaxDepth = 64;

    // Merges the keys of a JSON object file. A missing file is fine, and an empty one changes
    // nothing (with a note); one that cannot be read, nests too deep or is not a JSON object
    // throws std::runtime_error naming the file and what is wrong.
    void mergeFile(const std::filesystem::path& file);
    // What the files merged so far had that a maintainer should hear about.
    const std::vector<std::string>& notes() const { return notes_; }
    void set(std::string_view key, nlohmann::json value) {
        values_[std::string(key)] = std::move(value);
    }
    bool has(std::string_view key) const { return values_.contains(std::string(key)); }

    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    long long getInt(std::string_view key, long long fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0.0) const;
    // The same, clamped to the setting's range: a value past an end reads as that end.
    long long getInt(std::string_view key, long long fallback, long long min, long long max) const;
    double getDouble(std::string_view key, double fallback, double min, double max) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    const nlohmann::json& raw() const { return values_; }

private:
    const nlohmann::json* find(std::string_view key) const;
    nlohmann::json values_ = nlohmann::json::object();
    std::vector<std::string> notes_;
};

}  // namespace engine
