#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Named settings ("ads.server", "wallet.startingCoins", ...) from JSON files and the command line.
// Later sources override earlier ones; a missing setting reads as the caller's fallback.
class Settings {
public:
    // Merges the keys of a JSON object file. A missing file is fine; a malformed one throws
    // std::runtime_error naming the file.
    void mergeFile(const std::filesystem::path& file);
    void set(std::string_view key, nlohmann::json value) {
        values_[std::string(key)] = std::move(value);
    }
    bool has(std::string_view key) const { return values_.contains(std::string(key)); }

    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    long long getInt(std::string_view key, long long fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0.0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    const nlohmann::json& raw() const { return values_; }

private:
    const nlohmann::json* find(std::string_view key) const;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
