#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/CurlLibrary.hpp"
#include "platform/net/Download.hpp"

namespace net {

using DownloadClock = std::chrono::steady_clock;

struct CurlEasyDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(CURL* easy) const { curl->easyCleanup(easy); }
};

// One download as the queue's worker fills it in. The worker writes everything before it sets
// `done`; the handle reads nothing but `done` until then.
struct Download::Job {
    std::string url;
    DownloadLimits limits;
    DownloadClock::time_point deadline;
    std::optional<std::string> error;
    std::string body;
    long status = 0;
    std::atomic<bool> done = false;
    std::atomic<bool> cancelled = false;
    bool tooLarge = false;
    std::unique_ptr<CURL, CurlEasyDeleter> easy;
    char curlError[CURL_ERROR_SIZE] = {};
};

}  // namespace net
