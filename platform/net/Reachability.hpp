#pragma once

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

}  // namespace net
