/*
 * Runs downloads on one worker thread through a curl multi handle. Callers put jobs into waiting_;
 * the worker admits them as slots come free, drives the transfers and hands each job to finish,
 * which publishes the result and wakes whoever waits in cancel. mutex_ guards the waiting list and
 * the running count, while the list of active transfers belongs to the worker and needs no lock.
 * finish takes mutex_ itself, so it must be called without it.
 */
#include "platform/net/DownloadQueue.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

#include "platform/net/DownloadJob.hpp"

namespace net {
namespace {

using Clock = DownloadClock;
constexpr int kPollMilliseconds = 200;  // also how often waiting downloads' deadlines are seen

// curl's global set-up has to come before its other calls; the once flag keeps several queues from
// repeating it.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ShareDeleter {
    void operator()(CURLSH* share) const { curl_share_cleanup(share); }
};

}  // namespace

struct DownloadQueue::Worker {
    // The multi and share handles are only ever touched by the worker thread (the wake-up call
    // excepted, which curl allows from any thread), so the share needs no locks.
    std::unique_ptr<CURLSH, ShareDeleter> share{curl_share_init()};
    std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
    std::vector<std::shared_ptr<Download::Job>> active;
};

namespace {

// curl's write callback, called for each piece that arrives. It catches bodies whose size was not
// announced beforehand. With a limit of 1000 bytes and 900 held, a piece of 100 is kept and one of
// 101 ends the transfer.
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
bool configure(Download::Job& job, CURLSH* share, long timeoutMs) {
    job.easy.reset(curl_easy_init());
    CURL* easy = job.easy.get();
    if (easy == nullptr) {
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_SHARE, share);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may redirect to another web address, never to a local file.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Turns an HTTP status of 400 or more into a curl error, so the caller sees it in error()
    // instead of getting the error page as a body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for timeouts, which do not go together with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // No idle connection is kept: a socket lives as long as its transfer, so the count of open
    // descriptors follows the transfers, and no server is held in a keep-alive wait.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // curl takes 0 as no limit at all, so a remainder of under a millisecond, cut to 0, must
    // become 1.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.curlError);
    // Lets run find the job again from the easy handle that a finished message carries.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
    return true;
}

// Needs the easy handle still open, so it has to run before finish closes it.
std::optional<std::string> outcome(Download::Job& job, CURLcode code) {
    curl_easy_getinfo(job.easy.get(), CURLINFO_RESPONSE_CODE, &job.status);
    // Checked before the plain code, because a stop from onBody reaches us only as a write error.
    if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return "download larger than " + std::to_string(job.limits.maxBytes) + " bytes";
    }
    if (code != CURLE_OK) {
        return job.curlError[0] != '\0' ? std::string(job.curlError) : curl_easy_strerror(code);
    }
    return std::nullopt;
}

}  // namespace

DownloadQueue::DownloadQueue(Options options) : options_(options) {
    initCurlOnce();
    // With zero slots admit would never let a job through.
    options_.maxConcurrent = std::max<std::size_t>(1, options_.maxConcurrent);
    worker_ = std::make_unique<Worker>();
    if (worker_->share) {
        // Connections are not reused, but name lookups and TLS sessions still carry over from one
        // download to the next.
        curl_share_setopt(worker_->share.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(worker_->share.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    if (worker_->multi) {
        const auto most = static_cast<long>(options_.maxConcurrent);
        curl_multi_setopt(worker_->multi.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, most);
        curl_multi_setopt(worker_->multi.get(), CURLMOPT_MAXCONNECTS, most);
    }
    // Started last, since run uses the worker state and the options at once.
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

// The wake-up cuts the poll short. Joining here lets run cancel what is left while the members it
// uses still exist.
DownloadQueue::~DownloadQueue() {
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

// Gives back a handle even when the job is refused; that one is already done and carries the
// error.
std::unique_ptr<Download> DownloadQueue::start(std::string url, DownloadLimits limits) {
    auto job = std::make_shared<Download::Job>();
    job->url = std::move(url);
    job->limits = limits;
    // Counted from now, so time spent waiting for a slot uses up the same limit as the transfer.
    job->deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(limits.timeoutSeconds));
    std::unique_ptr<Download> download(new Download(job, *this));
    // Raised before the job is queued, because the worker could otherwise finish it and lower the
    // count first.
    ++Download::inFlight_;
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        // Running jobs count too: with maxQueued at 8, two running and six waiting leave no room
        // for another.
        full = !worker_->multi || waiting_.size() + running_ >= options_.maxQueued;
        if (!full) {
            waiting_.push_back(job);
        }
    }
    if (full) {
        finish(*job, worker_->multi
                         ? "too many downloads waiting (" + std::to_string(options_.maxQueued) + ")"
                         : std::string("could not set up downloads"));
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

void DownloadQueue::wake() {
    if (worker_->multi) {
        // A wake-up sent while the worker is not polling is kept by curl and ends its next poll at
        // once, so none is lost.
        curl_multi_wakeup(worker_->multi.get());
    }
}

// The one place where a job ends. A handle that was added to the multi handle must have been
// removed from it before, as it is closed here.
void DownloadQueue::finish(Download::Job& job, std::optional<std::string> error) {
    job.error = std::move(error);
    job.easy.reset();
    {
        std::lock_guard lock(mutex_);
        // Last of the writes to the job, since the caller may read it from here on. Holding the
        // mutex keeps the change from falling between cancel's check and its sleep, which would
        // miss the notification.
        job.done.store(true, std::memory_order_release);
    }
    --Download::inFlight_;
    finished_.notify_all();
}

// Returns only once the job is done. A waiting job is ended here, a running one by the worker, so
// calling this for a running job on the worker thread would wait forever.
void DownloadQueue::cancel(const std::shared_ptr<Download::Job>& job) {
    std::unique_lock lock(mutex_);
    if (job->done.load(std::memory_order_acquire)) {
        return;
    }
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
    // The condition is tested before sleeping, so a job that ended while the lock was off returns
    // straight away.
    finished_.wait(lock, [&job] { return job->done.load(std::memory_order_acquire); });
}

// Goes through the waiting jobs oldest first. With two slots, one taken, and A (expired), B and C
// waiting, A is timed out, B gets the slot and C stays. Ending and setting up jobs is left until
// the lock is released.
void DownloadQueue::admit() {
    std::vector<std::shared_ptr<Download::Job>> admitted;
    std::vector<std::shared_ptr<Download::Job>> expired;
    const auto now = Clock::now();
    {
        std::lock_guard lock(mutex_);
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if ((*it)->deadline <= now) {
                expired.push_back(*it);
                it = waiting_.erase(it);
            } else if (running_ < options_.maxConcurrent) {
                admitted.push_back(*it);
                it = waiting_.erase(it);
                // The slot is taken under the same lock that removes the job from waiting_, so
                // size() never misses a job on its way between the two.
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
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(job->deadline - now).count();
        // A job that cannot be set up gives its slot back before it is finished.
        if (!configure(*job, worker_->share.get(), static_cast<long>(left)) ||
            curl_multi_add_handle(worker_->multi.get(), job->easy.get()) != CURLM_OK) {
            {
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
    CURLM* multi = worker_->multi.get();
    if (multi == nullptr) {
        return;
    }
    auto& active = worker_->active;
    auto release = [&](std::size_t index, std::optional<std::string> error) {
        // Keeps the job alive past the erase: its handle may be destroyed as soon as finish marks
        // it done.
        std::shared_ptr<Download::Job> job = std::move(active[index]);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
        // curl wants an easy handle taken out of the multi handle before it is cleaned up, which
        // finish does next.
        curl_multi_remove_handle(multi, job->easy.get());
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        finish(*job, std::move(error));
    };
    while (!stop.stop_requested()) {
        admit();
        // Backwards, because release erases entry i and moves only those behind it, which have
        // been seen already.
        for (std::size_t i = active.size(); i-- > 0;) {
            if (active[i]->cancelled) {
                release(i, "download cancelled");
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        bool ended = false;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            void* owner = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
            auto it = std::find_if(active.begin(), active.end(),
                                   [owner](const auto& job) { return job.get() == owner; });
            if (it != active.end()) {
                // The message is no longer valid once its handle is removed, so the result is
                // copied out before release.
                const CURLcode code = msg->data.result;
                auto error = outcome(**it, code);
                release(static_cast<std::size_t>(it - active.begin()), std::move(error));
                ended = true;
            }
        }
        // A transfer that ended makes room for a waiting one: admit it before sleeping.
        if (!ended) {
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
    }
    // On shutdown the remaining jobs are still finished, so that a caller blocked in cancel gets
    // to return.
    while (!active.empty()) {
        release(active.size() - 1, "download cancelled");
    }
    std::deque<std::shared_ptr<Download::Job>> dropped;
    {
        std::lock_guard lock(mutex_);
        // Taken out in one go, as finish needs the mutex for each job.
        dropped.swap(waiting_);
    }
    for (auto& job : dropped) {
        finish(*job, "download cancelled");
    }
}

}  // namespace net
