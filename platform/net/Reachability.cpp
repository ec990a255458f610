/*
 * Answers from the local machine's routing table and interface state alone. curl's URL parser
 * takes the address apart, and the scheme and host then choose one of three paths: an immediate
 * yes for a file address, a route lookup for a numeric host or localhost, and an interface scan
 * for a name. A failure on the way, such as an address that does not parse, reads as not
 * reachable.
 */
#include "platform/net/Reachability.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace net {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
// Strings handed out by curl_url_get belong to the caller and must go back through curl_free, not
// delete.
struct PartDeleter {
    void operator()(char* part) const { curl_free(part); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) {
        return std::nullopt;
    }
    // Takes ownership before the copy, so the buffer is freed even if building the string throws.
    std::unique_ptr<char, PartDeleter> owned(raw);
    return std::string(owned.get());
}

// A UDP socket "connect" only looks the route up; no packet leaves the machine.
bool routeExists(const sockaddr* address, socklen_t length) {
    int fd = ::socket(address->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool ok = ::connect(fd, address, length) == 0;
    ::close(fd);
    return ok;
}

bool routeToNumericHost(std::string host) {
    // A URL writes an IPv6 host in brackets, which inet_pton does not accept: "[::1]" becomes
    // "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(9);
    if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        return routeExists(reinterpret_cast<const sockaddr*>(&v4), sizeof v4);
    }
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(9);
    if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        return routeExists(reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
    }
    return false;
}

bool isNumericHost(const std::string& host) {
    // Only the parse result matters here; the sixteen bytes of an in6_addr also have room for the
    // four of an IPv4 address.
    in6_addr scratch{};
    std::string bare = host;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') {
        bare = bare.substr(1, bare.size() - 2);
    }
    return inet_pton(AF_INET, bare.c_str(), &scratch) == 1 ||
           inet_pton(AF_INET6, bare.c_str(), &scratch) == 1;
}

bool anyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return false;
    }
    bool up = false;
    // Stops at the first interface that qualifies; entries without an address are passed over.
    for (ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        up = i->ifa_addr != nullptr && (i->ifa_flags & IFF_UP) != 0 &&
             (i->ifa_flags & IFF_RUNNING) != 0 && (i->ifa_flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace

Reachability reachabilityOf(std::string_view url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    std::string text(url);
    // The flag lets addresses parse even when curl cannot transfer their scheme, since only the
    // host matters here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(),
                                CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return Reachability::NotReachable;
    }
    auto scheme = part(parsed.get(), CURLUPART_SCHEME);
    if (scheme == "file") {
        return Reachability::ReachableViaLocalAreaNetwork;
    }
    auto host = part(parsed.get(), CURLUPART_HOST);
    if (!host || host->empty()) {
        return Reachability::NotReachable;
    }
    bool reachable = false;
    if (isNumericHost(*host)) {
        reachable = routeToNumericHost(*host);
    } else if (*host == "localhost") {
        reachable = routeToNumericHost("127.0.0.1");
    } else {
        // Checking a route would need the name resolved first, and that could send a query.
        reachable = anyInterfaceUp();
    }
    return reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace net
