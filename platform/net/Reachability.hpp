#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net {

enum class Reachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Whether there is a route to the host of `url`, found without sending anything: a file://
// address is always reachable; a numeric host (or "localhost") is reachable when the system can
// route to it; a named host when some network interface other than loopback is up.
Reachability reachabilityOf(std::string_view url);

struct SchemeAndHost {
    std::string scheme;  // lower case
    std::string host;    // lower case, port and user left out; empty when the address has none
};

// The parts of an absolute address ("scheme://user@host:port/path?query") that say where it
// leads. Nothing for a text that is not an absolute address, or whose host holds spaces or
// control characters.
std::optional<SchemeAndHost> schemeAndHost(std::string_view url);

}  // namespace net
