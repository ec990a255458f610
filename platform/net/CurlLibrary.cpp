#include "platform/net/CurlLibrary.hpp"

#include <dlfcn.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace net {
namespace {

class Binder {
public:
    explicit Binder(void* library) : library_(library) {}

    template <class Function>
    void operator()(Function& slot, const char* name) {
        slot = reinterpret_cast<Function>(dlsym(library_, name));
        if (slot == nullptr && missing_.empty()) {
            missing_ = name;
        }
    }

    const std::string& missing() const { return missing_; }

private:
    void* library_;
    std::string missing_;
};

// curl starts OpenSSL, which registers a clean-up of its own to run at exit. Registered while the
// worker loads curl, after the process's download queue was made, it would run before that
// queue stops its worker at exit and pull the TLS library from under it. So OpenSSL is started
// first without it; what it holds goes with the process.
void startTlsWithoutExitCleanup() {
    void* crypto = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (crypto == nullptr) {
        return;  // a curl on another TLS library
    }
    using Init = int (*)(std::uint64_t options, const void* settings);
    constexpr std::uint64_t kNoExitCleanup = 0x00080000;  // OPENSSL_INIT_NO_ATEXIT
    if (auto init = reinterpret_cast<Init>(dlsym(crypto, "OPENSSL_init_crypto"))) {
        init(kNoExitCleanup, nullptr);
    }
    dlclose(crypto);  // only the count that the lookup took: curl keeps it loaded
}

CurlLibrary::Opened load(const std::string& soname) {
    // Never closed: curl and its TLS library leave handlers behind that must outlive the game.
    void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        return {nullptr, "cannot open " + soname + ": " + (why != nullptr ? why : "unknown")};
    }
    auto curl = std::make_unique<CurlLibrary>();
    Binder bind(library);
    bind(curl->globalInit, "curl_global_init");
    bind(curl->easyInit, "curl_easy_init");
    bind(curl->easySetopt, "curl_easy_setopt");
    bind(curl->easyGetinfo, "curl_easy_getinfo");
    bind(curl->easyStrerror, "curl_easy_strerror");
    bind(curl->easyCleanup, "curl_easy_cleanup");
    bind(curl->multiInit, "curl_multi_init");
    bind(curl->multiSetopt, "curl_multi_setopt");
    bind(curl->multiAddHandle, "curl_multi_add_handle");
    bind(curl->multiRemoveHandle, "curl_multi_remove_handle");
    bind(curl->multiPerform, "curl_multi_perform");
    bind(curl->multiInfoRead, "curl_multi_info_read");
    bind(curl->multiPoll, "curl_multi_poll");
    bind(curl->multiWakeup, "curl_multi_wakeup");
    bind(curl->multiCleanup, "curl_multi_cleanup");
    bind(curl->shareInit, "curl_share_init");
    bind(curl->shareSetopt, "curl_share_setopt");
    bind(curl->shareCleanup, "curl_share_cleanup");
    if (!bind.missing().empty()) {
        return {nullptr, soname + " is too old: it has no " + bind.missing()};
    }
    startTlsWithoutExitCleanup();
    if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return {nullptr, soname + " could not start"};
    }
    // Kept for the process's life like the library: the shared download queue cleans its
    // handles up while the process's statics are being destroyed.
    return {curl.release(), {}};
}

}  // namespace

CurlLibrary::Opened CurlLibrary::open(const std::string& soname) {
    static std::mutex mutex;
    static auto* opened = new std::map<std::string, Opened>;  // as long-lived as what it holds
    std::lock_guard lock(mutex);
    auto found = opened->find(soname);
    if (found == opened->end()) {
        found = opened->emplace(soname, load(soname)).first;
    }
    return found->second;
}

namespace {

struct Holds {
    std::mutex mutex;
    std::condition_variable_any released;
    int count = 0;
};

// Never destroyed: the shared download queue's worker may wait on it while statics go.
Holds& holds() {
    static auto* holds = new Holds;
    return *holds;
}

}  // namespace

CurlLibrary::Hold::Hold() {
    std::lock_guard lock(holds().mutex);
    ++holds().count;
}

CurlLibrary::Hold::~Hold() {
    release();
}

void CurlLibrary::Hold::release() {
    if (!held_) {
        return;
    }
    held_ = false;
    {
        std::lock_guard lock(holds().mutex);
        --holds().count;
    }
    holds().released.notify_all();
}

bool CurlLibrary::awaitLoading(const std::stop_token& stop) {
    std::unique_lock lock(holds().mutex);
    return holds().released.wait(lock, stop, [] { return holds().count == 0; });
}

}  // namespace net
