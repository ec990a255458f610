#include "platform/engine/Settings.hpp"

#include <fstream>
#include <stdexcept>

namespace engine {

void Settings::mergeFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        throw std::runtime_error("settings file " + file.string() + " is not a JSON object");
    }
    for (auto& [key, value] : parsed.items()) {
        values_[key] = value;
    }
}

const nlohmann::json* Settings::find(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const auto* v = find(key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

long long Settings::getInt(std::string_view key, long long fallback) const {
    const auto* v = find(key);
    return v != nullptr && v->is_number() ? v->get<long long>() : fallback;
}

double Settings::getDouble(std::string_view key, double fallback) const {
    const auto* v = find(key);
    return v != nullptr && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const auto* v = find(key);
    return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
