#pragma once

#include <string>

namespace analytics {

// One row of the events table, as stored.
struct RecordedEvent {
    std::string time;  // UTC, ISO 8601 with milliseconds
    std::string event;
    std::string parameters;  // a JSON object, in the order the parameters were given
    std::string screen;      // the current screen when the event was logged
    std::string thread;      // "main", or "worker" for events sent from another thread
};

}  // namespace analytics
