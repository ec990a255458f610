#pragma once

#include <string>

namespace adclients {
class AdClients;
}
namespace engine {
class Log;
}

namespace ads {

// What the sequencer hands each network adapter it makes: the ad clients, the log, and the name
// of its own scene object, which some clients want to know.
struct AdapterContext {
    adclients::AdClients& clients;
    engine::Log& log;
    std::string sceneObjectName;
};

}  // namespace ads
