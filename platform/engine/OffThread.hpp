#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <type_traits>
#include <utility>

namespace engine {

// Work the game hands to a thread of its own and awaits between frames, because it takes longer
// than a frame (parsing a large download, decoding an image). Headless runs keep pace with the
// clock while any is in flight, as they do for downloads, so that a short run still sees it end.
class OffThread {
public:
    template <class Work>
    static std::future<std::invoke_result_t<std::decay_t<Work>>> run(Work&& work) {
        ++inFlight_;
        return std::async(std::launch::async, [work = std::forward<Work>(work)]() mutable {
            const Counted counted;
            return work();
        });
    }

    static int inFlight() { return inFlight_.load(); }

    // True once the future holds its result; never waits.
    template <class T>
    static bool ready(const std::future<T>& result) {
        return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

private:
    struct Counted {
        Counted() = default;
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
        ~Counted() { --inFlight_; }
    };
    static inline std::atomic<int> inFlight_ = 0;
};

}  // namespace engine
