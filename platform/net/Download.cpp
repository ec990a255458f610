#include "platform/net/Download.hpp"

#include <curl/curl.h>

#include <mutex>

namespace net {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

}  // namespace

struct Download::Transfer {
    std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
    std::unique_ptr<CURL, EasyDeleter> easy{curl_easy_init()};
    std::atomic<bool> aborted = false;
    bool tooLarge = false;
    std::size_t maxBytes = 0;
    std::string* body = nullptr;
};

namespace {

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Download::Transfer*>(user);
    std::size_t bytes = size * count;
    if (transfer->body->size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->body->append(data, bytes);
    return bytes;
}

}  // namespace

std::unique_ptr<Download> Download::start(std::string url, DownloadLimits limits) {
    return std::unique_ptr<Download>(new Download(std::move(url), limits));
}

Download::Download(std::string url, DownloadLimits limits) : url_(std::move(url)), limits_(limits) {
    initCurlOnce();
    transfer_ = std::make_unique<Transfer>();
    ++inFlight_;
    worker_ = std::jthread([this] { run(); });
}

Download::~Download() {
    transfer_->aborted = true;
    if (transfer_->multi) {
        curl_multi_wakeup(transfer_->multi.get());
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

void Download::run() {
    perform();
    --inFlight_;
    done_.store(true, std::memory_order_release);
}

void Download::perform() {
    Transfer& t = *transfer_;
    if (!t.multi || !t.easy) {
        error_ = "could not set up the download";
        return;
    }
    t.maxBytes = limits_.maxBytes;
    t.body = &body_;
    CURL* easy = t.easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may redirect to another web address, never to a local file.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);

    curl_multi_add_handle(t.multi.get(), easy);
    int running = 1;
    while (running > 0 && !t.aborted) {
        if (curl_multi_perform(t.multi.get(), &running) != CURLM_OK) {
            break;
        }
        if (running > 0) {
            curl_multi_poll(t.multi.get(), nullptr, 0, 1000, nullptr);
        }
    }
    CURLcode code = CURLE_OK;
    bool finished = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(t.multi.get(), &left)) {
        if (msg->msg == CURLMSG_DONE) {
            code = msg->data.result;
            finished = true;
        }
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status_);
    curl_multi_remove_handle(t.multi.get(), easy);

    if (t.aborted) {
        error_ = "download cancelled";
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        error_ = "download larger than " + std::to_string(limits_.maxBytes) + " bytes";
    } else if (!finished) {
        error_ = "download did not finish";
    } else if (code != CURLE_OK) {
        error_ = curlError[0] != '\0' ? std::string(curlError) : curl_easy_strerror(code);
    }
}

}  // namespace net
