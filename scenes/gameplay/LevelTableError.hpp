#pragma once

#include <stdexcept>

namespace scenes::gameplay {

// A level table that cannot be used; the message names the file's field that is wrong.
class LevelTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace scenes::gameplay
