/*
 * Turns a parsed JSON tree into checked C++ values, and stops at the first mismatch by throwing a
 * LevelTableError that names the path of the offending value. A reader steps down with at or
 * items, which hand back new cursors with a longer path, and ends in a typed call such as number
 * or text. The Or variants use their fallback just for an absent key; a key that is present but
 * wrong still throws.
 */
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/gameplay/LevelTableError.hpp"

namespace scenes::gameplay {

// A value of the level table with where in the file it sits, for error messages
// ("levels[3].people[0].count").
class JsonCursor {
public:
    // The value is kept by reference and the path by value. The JSON tree must therefore outlive
    // every cursor made from it, and a temporary must not be passed.
    JsonCursor(const nlohmann::json& value, std::string path)
        : value_(value), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw LevelTableError("level table: " + path_ + ": " + what);
    }

    JsonCursor at(std::string_view key) const {
        if (!value_.is_object() || !value_.contains(key)) {
            fail("missing \"" + std::string(key) + "\"");
        }
        return JsonCursor(value_.at(std::string(key)), path_ + "." + std::string(key));
    }
    bool has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

    std::vector<JsonCursor> items() const {
        if (!value_.is_array()) {
            fail("expected a list");
        }
        std::vector<JsonCursor> out;
        for (std::size_t i = 0; i < value_.size(); ++i) {
            out.emplace_back(value_[i], path_ + "[" + std::to_string(i) + "]");
        }
        return out;
    }
    // A missing key reads as an empty list, but a key holding null or a single object still fails
    // in items.
    std::vector<JsonCursor> itemsOr(std::string_view key) const {
        return has(key) ? at(key).items() : std::vector<JsonCursor>{};
    }

    float number() const {
        if (!value_.is_number()) {
            fail("expected a number");
        }
        const auto v = value_.get<double>();
        // Tested as a double, before narrowing to float. The limit is inclusive: 100000 and
        // -100000 pass.
        if (!std::isfinite(v) || std::abs(v) > 1e5) {
            fail("number out of range");
        }
        return static_cast<float>(v);
    }
    // Both bounds are inclusive. A value written as 3.0 is refused, since the parser stores it as
    // a floating-point number.
    int integer(int low, int high) const {
        if (!value_.is_number_integer()) {
            fail("expected a whole number");
        }
        const auto v = value_.get<long long>();
        if (v < low || v > high) {
            fail("expected a value from " + std::to_string(low) + " to " + std::to_string(high));
        }
        return static_cast<int>(v);
    }
    std::string text() const {
        if (!value_.is_string()) {
            fail("expected a text");
        }
        return value_.get<std::string>();
    }
    glm::vec2 vec2() const {
        auto parts = items();
        if (parts.size() != 2) {
            fail("expected [x, z]");
        }
        return {parts[0].number(), parts[1].number()};
    }
    glm::vec3 vec3() const {
        auto parts = items();
        if (parts.size() != 3) {
            fail("expected [x, y, z]");
        }
        return {parts[0].number(), parts[1].number(), parts[2].number()};
    }

    float numberOr(std::string_view key, float fallback) const {
        return has(key) ? at(key).number() : fallback;
    }
    // The fallback must be above 0 too: with the key absent and a fallback of 0, at(key) throws
    // its "missing" error instead.
    float positiveOr(std::string_view key, float fallback) const {
        const float v = numberOr(key, fallback);
        if (!(v > 0.0f)) {
            at(key).fail("expected a value above 0");
        }
        return v;
    }
    bool flagOr(std::string_view key, bool fallback) const {
        if (!has(key)) {
            return fallback;
        }
        const nlohmann::json& v = value_.at(std::string(key));
        if (!v.is_boolean()) {
            at(key).fail("expected true or false");
        }
        return v.get<bool>();
    }

private:
    const nlohmann::json& value_;
    std::string path_;
};

}  // namespace scenes::gameplay
