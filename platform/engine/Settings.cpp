/*
 * Merges JSON files into one flat object of settings and reads typed values from it. `mergeFile`
 * passes a file through its checks in order, from reading to nesting depth to parsing, and changes
 * the values only after the last one, so a refused file leaves earlier settings as they were. The
 * getters share `find` and return the fallback when a key is absent or holds another type.
 */
#include "platform/engine/Settings.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/Files.hpp"

namespace engine {
namespace {

// How deep the arrays and objects of a text nest, counted without building anything, and
// stopping once past `limit`: the JSON library copies and frees nested values recursively, so
// a file nested a few hundred thousand deep must be turned away before it is parsed.
std::size_t nestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                // Whatever follows a backslash is skipped, so an escaped quote does not end the
                // string and brackets inside it stay uncounted.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // With a limit of 64 the scan ends at the 65th open level and returns 65, enough for
            // the caller to refuse the file.
            if (deepest > limit) {
                break;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer must not wrap the unsigned depth below zero; the parser reports such
            // text later.
            --depth;
        }
    }
    return deepest;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

void Settings::mergeFile(const std::filesystem::path& file) {
    ReadResult read = Files::read(file);
    if (read.missing()) {
        return;
    }
    if (!read.bytes) {
        throw std::runtime_error("settings file: " + read.error);
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes->data()),
                                read.bytes->size());
    // Tested before parsing, since the parser rejects a text without any value.
    if (blank(text)) {
        notes_.push_back("settings file " + file.string() + " is empty; it changes no setting");
        return;
    }
    if (nestingDepth(text, kMaxDepth) > kMaxDepth) {
        throw std::runtime_error("settings file " + file.string() + " nests deeper than " +
                                 std::to_string(kMaxDepth) + " levels");
    }
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's text says where and what: a syntax error, a number too large for a
        // double (1e400), an unfinished string.
        throw std::runtime_error("settings file " + file.string() +
                                 " is not valid JSON: " + e.what());
    }
    if (!parsed.is_object()) {
        throw std::runtime_error("settings file " + file.string() + " is not a JSON object");
    }
    for (auto& [key, value] : parsed.items()) {
        // Replaces the whole value, without merging nested objects: {"a":{"x":1}} followed by
        // {"a":{"y":2}} leaves only y under a.
        values_[key] = value;
    }
}

const nlohmann::json* Settings::find(std::string_view key) const {
    // The key is one name, dots included, not a path into nested objects.
    auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const auto* v = find(key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

long long Settings::getInt(std::string_view key, long long fallback) const {
    return getInt(key, fallback, std::numeric_limits<long long>::min(),
                  std::numeric_limits<long long>::max());
}

long long Settings::getInt(std::string_view key, long long fallback, long long min,
                           long long max) const {
    const auto* v = find(key);
    if (v == nullptr || !v->is_number()) {
        // The fallback is held to the range too.
        return std::clamp(fallback, min, max);
    }
    // Must come before the integer test, which is also true for unsigned numbers.
    if (v->is_number_unsigned()) {
        const auto value = v->get<unsigned long long>();
        // Compared as unsigned first: 18446744073709551615 cast to a signed number would become -1
        // and read as small.
        return value > static_cast<unsigned long long>(max)
                   ? max
                   : std::clamp<long long>(static_cast<long long>(value), min, max);
    }
    if (v->is_number_integer()) {
        return std::clamp(v->get<long long>(), min, max);
    }
    // A fraction counts by its integer part; one past the range stops at its end.
    const double value = std::trunc(v->get<double>());
    // The ends are tested before the cast, because converting a double outside the range of long
    // long is undefined. Within the range 2.9 reads as 2 and -2.9 as -2.
    if (value <= static_cast<double>(min)) {
        return min;
    }
    if (value >= static_cast<double>(max)) {
        return max;
    }
    return static_cast<long long>(value);
}

double Settings::getDouble(std::string_view key, double fallback) const {
    const auto* v = find(key);
    return v != nullptr && v->is_number() ? v->get<double>() : fallback;
}

double Settings::getDouble(std::string_view key, double fallback, double min, double max) const {
    return std::clamp(getDouble(key, fallback), min, max);
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const auto* v = find(key);
    // Only a JSON true or false counts; 1 or "true" gives the fallback.
    return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
