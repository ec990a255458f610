#pragma once

#include <cstddef>

namespace net {

// Every download has both: a total time limit and a size limit on the body.
struct DownloadLimits {
    double timeoutSeconds = 10.0;
    std::size_t maxBytes = 4 * 1024 * 1024;
};

}  // namespace net
