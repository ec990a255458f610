/*
 * Carries downloads from start() to their end on one worker thread that drives a curl multi
 * handle. A started job goes into waiting_, and run() loops: admit() moves jobs into curl,
 * multiPerform advances them, and ended ones pass through outcome() and finish(), which publishes
 * `done`. mutex_ guards the queue, the running count and the refusal reason, while a job's results
 * belong to whoever finishes it until `done` is set. finish() takes mutex_ itself, so callers let
 * go of the lock first.
 */
#include "platform/net/DownloadQueue.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/net/CurlLibrary.hpp"
#include "platform/net/DownloadJob.hpp"

namespace net {
namespace {

using Clock = DownloadClock;
constexpr int kPollMilliseconds = 200;  // also how often waiting downloads' deadlines are seen

}  // namespace

// Filled in by the worker thread when it starts, and only ever touched by it (the wake-up call
// excepted, which curl allows from any thread), so the share handle needs no locks.
struct DownloadQueue::Worker {
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // run() has finished every active job by the time this runs, so no easy handle still uses the
    // share when it is cleaned up.
    ~Worker() {
        if (curl != nullptr) {
            curl->multiCleanup(multi);
            curl->shareCleanup(share);
        }
    }

    // Loads curl and makes the handles; the reason when downloads cannot run.
    std::optional<std::string> open(const DownloadQueue::Options& options) {
        const CurlLibrary::Opened opened = CurlLibrary::open(options.library);
        if (opened.curl == nullptr) {
            return opened.failure;
        }
        // Set before the handles are made, so that when only one of them can be made the
        // destructor still frees it.
        curl = opened.curl;
        share = curl->shareInit();
        multi = curl->multiInit();
        if (share == nullptr || multi == nullptr) {
            return std::string("curl could not make its handles");
        }
        curl->shareSetopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl->shareSetopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        // curl reads these options as a long from a variadic call, so the size_t has to be
        // converted first.
        const auto most = static_cast<long>(options.maxConcurrent);
        curl->multiSetopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, most);
        curl->multiSetopt(multi, CURLMOPT_MAXCONNECTS, most);
        return std::nullopt;
    }

    const CurlLibrary* curl = nullptr;
    CURLSH* share = nullptr;
    CURLM* multi = nullptr;
    // The multi handle for other threads' wake-up calls, once it is ready.
    std::atomic<CURLM*> wakeable = nullptr;
    std::vector<std::shared_ptr<Download::Job>> active;
};

namespace {

// curl calls this for each piece of the body during multiPerform. The size is checked before
// appending, so the body never passes the limit: with maxBytes 1000 and 900 held, a piece of 100
// fits exactly, while one of 101 is dropped whole. tooLarge remembers the cause, which the write
// error alone would not tell.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Download::Job*>(user);
    std::size_t bytes = size * count;
    if (job->body.size() + bytes > job->limits.maxBytes) {
        job->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    job->body.append(data, bytes);
    return bytes;
}

// Sets up the transfer; false when curl could not make a handle for it.
bool configure(const CurlLibrary& curl, Download::Job& job, CURLSH* share, long timeoutMs) {
    // curl is given raw pointers into the job (write target, owner, error buffer), so the job must
    // stay at its address for as long as this handle lives.
    job.easy = {curl.easyInit(), CurlEasyDeleter{&curl}};
    CURL* easy = job.easy.get();
    if (easy == nullptr) {
        return false;
    }
    // The value goes through a variadic call with its own type, which is why number options are
    // written as 1L and not 1: curl reads a long there.
    const auto set = [&curl, easy](CURLoption option, auto value) {
        curl.easySetopt(easy, option, value);
    };
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_SHARE, share);
    set(CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may redirect to another web address, never to a local file.
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    // No idle connection is kept: a socket lives as long as its transfer, so the count of open
    // descriptors follows the transfers, and no server is held in a keep-alive wait.
    set(CURLOPT_FORBID_REUSE, 1L);
    set(CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
    set(CURLOPT_WRITEFUNCTION, onBody);
    set(CURLOPT_WRITEDATA, &job);
    set(CURLOPT_ERRORBUFFER, job.curlError);
    set(CURLOPT_PRIVATE, &job);
    return true;
}

// Must run while the job still has its easy handle, as finish() frees it. The size check comes
// first because a body stopped by onBody() ends with a plain write error, whereas
// CURLE_FILESIZE_EXCEEDED covers a size known to curl itself.
std::optional<std::string> outcome(const CurlLibrary& curl, Download::Job& job, CURLcode code) {
    curl.easyGetinfo(job.easy.get(), CURLINFO_RESPONSE_CODE, &job.status);
    if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return "download larger than " + std::to_string(job.limits.maxBytes) + " bytes";
    }
    if (code != CURLE_OK) {
        return job.curlError[0] != '\0' ? std::string(job.curlError) : curl.easyStrerror(code);
    }
    return std::nullopt;
}

}  // namespace

DownloadQueue::DownloadQueue(Options options)
    : options_(std::move(options)), worker_(std::make_unique<Worker>()) {
    // With 0, admit() would never start anything, and curl would take the same 0 as no connection
    // limit.
    options_.maxConcurrent = std::max<std::size_t>(1, options_.maxConcurrent);
    // Started last, once the options are settled and the Worker exists, since run() uses both at
    // once.
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

DownloadQueue::~DownloadQueue() {
    // The stop is requested before the wake-up, so a worker roused from its poll finds it at the
    // loop's head.
    thread_.request_stop();
    wake();
    if (thread_.joinable()) {
        thread_.join();
    }
}

DownloadQueue& DownloadQueue::shared() {
    static DownloadQueue queue;
    return queue;
}

std::unique_ptr<Download> DownloadQueue::start(std::string url, DownloadLimits limits) {
    auto job = std::make_shared<Download::Job>();
    job->url = std::move(url);
    job->limits = limits;
    // The time limit counts from here, waiting included: of a 10 second limit, a job that waits 3
    // seconds leaves curl 7.
    job->deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(limits.timeoutSeconds));
    std::unique_ptr<Download> download(new Download(job, *this));
    // Raised before the worker can see the job, because finish() lowers it again, for a refused
    // job as well.
    ++Download::inFlight_;
    std::optional<std::string> refusal;
    {
        std::lock_guard lock(mutex_);
        if (unavailable_) {
            refusal = *unavailable_;
        } else if (waiting_.size() + running_ >= options_.maxQueued) {
            // Running transfers count too: with maxQueued 64, 4 running and 60 waiting, the next
            // start is refused.
            refusal = "too many downloads waiting (" + std::to_string(options_.maxQueued) + ")";
        } else {
            waiting_.push_back(job);
        }
    }
    if (refusal) {
        finish(*job, std::move(refusal));
    } else {
        wake();
    }
    return download;
}

std::size_t DownloadQueue::size() const {
    std::lock_guard lock(mutex_);
    return waiting_.size() + running_;
}

std::size_t DownloadQueue::peakConcurrent() const {
    std::lock_guard lock(mutex_);
    return peakConcurrent_;
}

// Before the worker has its multi handle it has not looked at the queue yet either.
void DownloadQueue::wake() {
    // Pairs with the release store in run(): a thread that sees the handle also sees the curl
    // pointer that open() wrote.
    if (CURLM* multi = worker_->wakeable.load(std::memory_order_acquire)) {
        worker_->curl->multiWakeup(multi);
    }
}

void DownloadQueue::finish(Download::Job& job, std::optional<std::string> error) {
    job.error = std::move(error);
    // Freed before `done` is set, so curl no longer holds pointers into a job that its owner may
    // then read or drop. A handle added to the multi handle must have been removed from it by now.
    job.easy.reset();
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that cancel() cannot check the flag, miss the notification and
        // then sleep on.
        job.done.store(true, std::memory_order_release);
    }
    --Download::inFlight_;
    finished_.notify_all();
}

void DownloadQueue::cancel(const std::shared_ptr<Download::Job>& job) {
    std::unique_lock lock(mutex_);
    if (job->done.load(std::memory_order_acquire)) {
        return;
    }
    // Erasing under the lock keeps the worker from admitting the job, so this thread may finish
    // it. A job no longer in the queue is the worker's: it is flagged, and this call blocks until
    // the worker has finished it, perhaps with an ordinary result that came first.
    auto waiting = std::find(waiting_.begin(), waiting_.end(), job);
    if (waiting != waiting_.end()) {
        waiting_.erase(waiting);
        lock.unlock();
        finish(*job, "download cancelled");
        return;
    }
    job->cancelled = true;
    lock.unlock();
    wake();
    lock.lock();
    finished_.wait(lock, [&job] { return job->done.load(std::memory_order_acquire); });
}

void DownloadQueue::admit() {
    std::vector<std::shared_ptr<Download::Job>> admitted;
    std::vector<std::shared_ptr<Download::Job>> expired;
    const auto now = Clock::now();
    {
        std::lock_guard lock(mutex_);
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            // Expiry is checked before the free slot, and the walk goes on when all slots are
            // taken. With 3 of 4 slots in use and A (expired), B and C waiting, A ends, B takes
            // the last slot and C stays.
            if ((*it)->deadline <= now) {
                expired.push_back(*it);
                it = waiting_.erase(it);
            } else if (running_ < options_.maxConcurrent) {
                admitted.push_back(*it);
                it = waiting_.erase(it);
                // Counted in the same locked step that takes the job off the queue, so size() and
                // the cap in start() never miss it.
                ++running_;
                peakConcurrent_ = std::max(peakConcurrent_, running_);
            } else {
                ++it;
            }
        }
    }
    for (auto& job : expired) {
        finish(*job, "download timed out while waiting for its turn");
    }
    for (auto& job : admitted) {
        // Less than a millisecond left is cut to 0, which curl would take as no time limit;
        // configure() raises it to 1.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(job->deadline - now).count();
        if (!configure(*worker_->curl, *job, worker_->share, static_cast<long>(left)) ||
            worker_->curl->multiAddHandle(worker_->multi, job->easy.get()) != CURLM_OK) {
            {
                // The job never reaches `active`, so its slot is given back here instead of by
                // release().
                std::lock_guard lock(mutex_);
                --running_;
            }
            finish(*job, "could not set up the download");
            continue;
        }
        worker_->active.push_back(std::move(job));
    }
}

void DownloadQueue::run(const std::stop_token& stop) {
    if (!CurlLibrary::awaitLoading(stop)) {
        cancelWaiting();
        return;
    }
    if (std::optional<std::string> failure = worker_->open(options_)) {
        refuseAll(*failure);
        return;
    }
    const CurlLibrary& curl = *worker_->curl;
    CURLM* multi = worker_->multi;
    worker_->wakeable.store(multi, std::memory_order_release);
    auto& active = worker_->active;
    // Holds its own reference while the job leaves `active`. The easy handle leaves the multi
    // handle before finish() frees it, and the slot is given back before `done` shows.
    auto release = [&](std::size_t index, std::optional<std::string> error) {
        std::shared_ptr<Download::Job> job = std::move(active[index]);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
        curl.multiRemoveHandle(multi, job->easy.get());
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        finish(*job, std::move(error));
    };
    while (!stop.stop_requested()) {
        admit();
        // Runs backwards because release() erases: the jobs that shift down have already been
        // looked at.
        for (std::size_t i = active.size(); i-- > 0;) {
            if (active[i]->cancelled) {
                release(i, "download cancelled");
            }
        }
        int running = 0;
        curl.multiPerform(multi, &running);
        int left = 0;
        bool ended = false;
        while (CURLMsg* msg = curl.multiInfoRead(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            void* owner = nullptr;
            curl.easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
            auto it = std::find_if(active.begin(), active.end(),
                                   [owner](const auto& job) { return job.get() == owner; });
            if (it != active.end()) {
                // Copied out first, since the message does not survive the removal of its handle
                // in release().
                const CURLcode code = msg->data.result;
                auto error = outcome(curl, **it, code);
                release(static_cast<std::size_t>(it - active.begin()), std::move(error));
                ended = true;
            }
        }
        // A transfer that ended makes room for a waiting one: admit it before sleeping.
        if (!ended) {
            // A wake-up sent while the loop is busy elsewhere makes this poll return at once, so a
            // job queued just after admit() need not wait it out.
            curl.multiPoll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
    }
    // Each remaining job must still reach `done`, as a thread in cancel() may be waiting for it.
    while (!active.empty()) {
        release(active.size() - 1, "download cancelled");
    }
    cancelWaiting();
}

void DownloadQueue::cancelWaiting() {
    std::deque<std::shared_ptr<Download::Job>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(waiting_);
    }
    for (auto& job : dropped) {
        finish(*job, "download cancelled");
    }
}

// Every download waiting now, and every one started later, ends at once with the reason.
void DownloadQueue::refuseAll(const std::string& reason) {
    const std::string refusal = "could not set up downloads: " + reason;
    std::deque<std::shared_ptr<Download::Job>> refused;
    {
        std::lock_guard lock(mutex_);
        // Set in the same locked step as the swap: a concurrent start() either has its job in the
        // swapped queue or sees the reason.
        unavailable_ = refusal;
        refused.swap(waiting_);
    }
    for (auto& job : refused) {
        finish(*job, refusal);
    }
}

}  // namespace net
