#pragma once

#include <string_view>

namespace engine {
class Settings;
}

namespace adclients {

// Whether a load request finds an ad.
enum class FillMode { Always, Never, Probability };

// Where a network delivers its callbacks: real clients answer on threads of their own, some
// hand their answers to the game's main thread, and a client that has an answer at hand (a
// cached ad) may call back before the call that asked for it returns (Caller).
enum class CallbackThread { Main, Worker, Caller };

// How one sandbox network behaves: its fill, how long a load takes and where its callbacks come.
struct NetworkConfig {
    FillMode fill = FillMode::Always;
    double fillProbability = 1.0;  // for FillMode::Probability, 0..1
    double latencySeconds = 0.0;   // real seconds between a load request and its answer
    CallbackThread callbacks = CallbackThread::Worker;

    static NetworkConfig always(CallbackThread where = CallbackThread::Worker);
    static NetworkConfig never(CallbackThread where = CallbackThread::Worker);

    // "ads.sandbox.<network>.fill" ("always", "never" or a probability 0..1),
    // "ads.sandbox.<network>.latencySeconds" and "ads.sandbox.<network>.callbackThread"
    // ("main", "worker" or "caller"). Unknown texts fall back to the defaults above.
    static NetworkConfig fromSettings(const engine::Settings& settings, std::string_view network);
};

}  // namespace adclients
