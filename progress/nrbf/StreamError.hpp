#pragma once

#include <stdexcept>

namespace progress::nrbf {

// A stream that is truncated, malformed or not what the reader expects. The codec turns it into
// "no record", so it never escapes to the game.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace progress::nrbf
