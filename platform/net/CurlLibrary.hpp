#pragma once

#include <curl/curl.h>

#include <stop_token>
#include <string>

namespace net {

// libcurl, opened by the download worker instead of by the loader at launch. With the TLS,
// name-lookup and compression libraries it brings it is three dozen shared objects, 6 ms of
// loading before the game's first line ran, for downloads that start later, on the worker.
struct CurlLibrary {
    // The name the dynamic loader knows libcurl's current interface by (one since 2006).
    static constexpr const char* kSoname = "libcurl.so.4";

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_setopt) multiSetopt = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_share_init) shareInit = nullptr;
    decltype(&curl_share_setopt) shareSetopt = nullptr;
    decltype(&curl_share_cleanup) shareCleanup = nullptr;

    struct Opened {
        const CurlLibrary* curl = nullptr;  // null when the library could not be used
        std::string failure;                // why, then
    };

    // Loads the library `soname` names (once per process and name; it stays loaded, as curl's
    // TLS backend expects) and initialises curl. Safe from any thread.
    static Opened open(const std::string& soname = kSoname);

    // While one is in place, downloads wait to load curl. The library loader works one library
    // at a time and shader compiles look symbols up through it: a window's first frame would
    // wait for curl's three dozen libraries to load. A game with a window holds the load back
    // until its first frame is on the screen.
    class Hold {
    public:
        Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();
        void release();  // at the latest when the hold goes

    private:
        bool held_ = true;
    };

    // Waits while any Hold is in place; false when `stop` ended the wait first.
    static bool awaitLoading(const std::stop_token& stop);
};

}  // namespace net
