#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace analytics {

// One named event parameter, text or integer.
struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;
};

}  // namespace analytics
