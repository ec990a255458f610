#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/CurlLibrary.hpp"
#include "platform/net/Download.hpp"
#include "platform/net/DownloadLimits.hpp"

namespace net {

// Every download of the process goes through one worker thread with one curl multi handle (and
// one share handle for name lookups and TLS sessions), which loads curl when it starts and fails
// every download with the reason when curl cannot be had: a few transfers at a time, the rest
// waiting in order of arrival, and a cap on how many may wait. Whatever a remote file asks
// for, the game holds at most `maxConcurrent` sockets for downloads.
class DownloadQueue {
public:
    struct Options {
        std::size_t maxConcurrent = 4;  // transfers at once
        std::size_t maxQueued = 64;     // waiting and running together; beyond, a start fails
        std::string library = CurlLibrary::kSoname;  // the curl the worker loads
    };

    explicit DownloadQueue(Options options);
    DownloadQueue() : DownloadQueue(Options{}) {}
    DownloadQueue(const DownloadQueue&) = delete;
    DownloadQueue& operator=(const DownloadQueue&) = delete;
    // Aborts what is running, drops what waits, joins the worker.
    ~DownloadQueue();

    // The process's queue, made at its first use.
    static DownloadQueue& shared();

    // A download that is already done with an error when the queue is full.
    std::unique_ptr<Download> start(std::string url, DownloadLimits limits);

    // Waiting and running downloads.
    std::size_t size() const;
    // The most transfers that have run at once so far.
    std::size_t peakConcurrent() const;

    struct Worker;  // curl and its handles, in DownloadQueue.cpp

private:
    friend class Download;
    // Takes a download off the queue, or aborts its transfer; returns once the worker has let go.
    void cancel(const std::shared_ptr<Download::Job>& job);
    void run(const std::stop_token& stop);
    void wake();
    // Moves waiting downloads to the worker as far as the transfer limit allows, and ends those
    // whose deadline passed while they waited.
    void admit();
    void finish(Download::Job& job, std::optional<std::string> error);
    void refuseAll(const std::string& reason);
    void cancelWaiting();

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Download::Job>> waiting_;
    std::size_t running_ = 0;
    std::size_t peakConcurrent_ = 0;
    std::optional<std::string> unavailable_;  // why downloads cannot run, once the worker knows
    std::unique_ptr<Worker> worker_;
    std::jthread thread_;  // last: joined before the fields it reads go away
};

}  // namespace net
