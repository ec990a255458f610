/*
 * Judges from the machine's own routes and interfaces whether an address can be reached.
 * reachabilityOf() has schemeAndHost() split the text, then asks for a route to a numeric host or
 * looks for a running interface for a named one. Names are not resolved, so a host that does not
 * exist still counts as reachable while a network is up.
 */
#include "platform/net/Reachability.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace net {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because tolower() is undefined for negative values, which bytes above
    // 0x7f can be in a plain char.
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isSchemeCharacter(unsigned char c) {
    return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::optional<SchemeAndHost> schemeAndHost(std::string_view url) {
    const std::size_t colon = url.find(':');
    // The order matters: an empty text has no colon and is turned away before url[0] is read.
    if (colon == 0 || colon == std::string_view::npos ||
        std::isalpha(static_cast<unsigned char>(url[0])) == 0 ||
        !std::ranges::all_of(url.substr(0, colon), isSchemeCharacter)) {
        return std::nullopt;
    }
    SchemeAndHost parts{lowered(url.substr(0, colon)), {}};
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) {
        return parts;
    }
    rest.remove_prefix(2);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) {
        host.remove_prefix(at + 1);
    }
    // An IPv6 address has colons of its own, so the port is found by the bracket: "[::1]:80" gives
    // "[::1]", brackets kept.
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (std::ranges::any_of(host, [](unsigned char c) { return c <= ' ' || c == 0x7f; })) {
        return std::nullopt;
    }
    parts.host = lowered(host);
    return parts;
}

namespace {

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
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    // A port is needed to fill in the address; nothing is sent to it.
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
    // Large enough for either family, 4 bytes or 16; only the parse result counts.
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
    for (ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        // An interface can be enabled yet have no link, so both flags are asked for. Loopback is
        // passed over since it leads nowhere outside.
        up = i->ifa_addr != nullptr && (i->ifa_flags & IFF_UP) != 0 &&
             (i->ifa_flags & IFF_RUNNING) != 0 && (i->ifa_flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace

Reachability reachabilityOf(std::string_view url) {
    const std::optional<SchemeAndHost> parts = schemeAndHost(url);
    if (!parts) {
        return Reachability::NotReachable;
    }
    if (parts->scheme == "file") {
        return Reachability::ReachableViaLocalAreaNetwork;
    }
    const std::string& host = parts->host;
    if (host.empty()) {
        return Reachability::NotReachable;
    }
    bool reachable = false;
    if (isNumericHost(host)) {
        reachable = routeToNumericHost(host);
    } else if (host == "localhost") {
        // Asks for the loopback route directly, as anyInterfaceUp() ignores loopback and would
        // fail on a machine without a network.
        reachable = routeToNumericHost("127.0.0.1");
    } else {
        reachable = anyInterfaceUp();
    }
    return reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace net
