#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/DownloadLimits.hpp"

namespace net {

// One GET of an http://, https:// or file:// address on a worker thread of its own. A timed
// sequence awaits done(); afterwards error() says what went wrong (absent on success) and body()
// holds what arrived. https certificates and host names are always verified. Destroying a
// download that is still running aborts it at once and joins its thread.
class Download {
public:
    static std::unique_ptr<Download> start(std::string url, DownloadLimits limits);
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;
    ~Download();

    // Downloads started and not yet finished, in the whole process. Headless runs keep pace with
    // the clock while one is in flight, so that a short run still sees it arrive.
    static int inFlight() { return inFlight_.load(); }

    const std::string& url() const { return url_; }
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Only once done().
    const std::optional<std::string>& error() const { return error_; }
    const std::string& body() const { return body_; }
    long httpStatus() const { return status_; }

    struct Transfer;  // the curl handles, in Download.cpp

private:
    Download(std::string url, DownloadLimits limits);
    void run();
    void perform();

    std::string url_;
    DownloadLimits limits_;
    std::optional<std::string> error_;
    std::string body_;
    long status_ = 0;
    std::atomic<bool> done_ = false;
    static inline std::atomic<int> inFlight_ = 0;
    std::unique_ptr<Transfer> transfer_;
    std::jthread worker_;  // last: joined before the fields it writes go away
};

}  // namespace net
