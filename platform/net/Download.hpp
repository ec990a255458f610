#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/DownloadLimits.hpp"

namespace net {

class DownloadQueue;

// One GET of an http://, https:// or file:// address, carried out by a download queue's worker
// thread. A timed sequence awaits done(); afterwards error() says what went wrong (absent on
// success) and body() holds what arrived. https certificates and host names are always
// verified. Destroying a download that is queued or running takes it off the queue or aborts it
// at once.
class Download {
public:
    // On the process's shared queue (DownloadQueue::shared()).
    static std::unique_ptr<Download> start(std::string url, DownloadLimits limits);
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;
    ~Download();

    // Downloads started and not yet finished, in the whole process. Headless runs keep pace with
    // the clock while one is in flight, so that a short run still sees it arrive.
    static int inFlight() { return inFlight_.load(); }

    const std::string& url() const;
    bool done() const;
    // Only once done().
    const std::optional<std::string>& error() const;
    const std::string& body() const;
    long httpStatus() const;

    struct Job;  // what the worker fills in, in DownloadQueue.cpp

private:
    friend class DownloadQueue;
    Download(std::shared_ptr<Job> job, DownloadQueue& queue);

    std::shared_ptr<Job> job_;
    DownloadQueue& queue_;
    static inline std::atomic<int> inFlight_ = 0;
};

}  // namespace net
