/*
 * The caller's handle on a job it shares with the queue's worker. The queue must outlive the
 * handle, whose destructor calls into it.
 */
#include "platform/net/Download.hpp"

#include "platform/net/DownloadJob.hpp"
#include "platform/net/DownloadQueue.hpp"

namespace net {

std::unique_ptr<Download> Download::start(std::string url, DownloadLimits limits) {
    return DownloadQueue::shared().start(std::move(url), limits);
}

Download::Download(std::shared_ptr<Job> job, DownloadQueue& queue)
    : job_(std::move(job)), queue_(queue) {}

Download::~Download() {
    queue_.cancel(job_);
}

const std::string& Download::url() const {
    return job_->url;
}
bool Download::done() const {
    // Pairs with the release store in DownloadQueue::finish: once this is true, the worker's
    // results can be read.
    return job_->done.load(std::memory_order_acquire);
}
const std::optional<std::string>& Download::error() const {
    return job_->error;
}
const std::string& Download::body() const {
    return job_->body;
}
long Download::httpStatus() const {
    return job_->status;
}

}  // namespace net
