#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Behaviour;
}

namespace ads {

// The ad sequencer's "a rewarded video was watched to the end" event. Ad network callbacks raise
// it on whatever thread they arrive on, so adding and removing listeners swap the whole listener
// list atomically (compare-and-swap over an immutable list); raising reads one snapshot.
class RewardedCompletionEvent {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    // Called on the raising thread.
    ListenerId add(Listener listener);
    // Called on the main thread at the start of the next frame, and only while `owner`'s object
    // still exists: for listeners that touch the scene, the wallet or the preferences.
    ListenerId addOnMainThread(engine::Behaviour& owner, Listener listener);
    void remove(ListenerId id);
    void removeAll();
    std::size_t listenerCount() const;

    void raise() const;

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    using List = std::vector<Entry>;

    // Read and replaced only through the atomic shared_ptr operations in the .cpp.
    std::shared_ptr<const List> listeners_ = std::make_shared<const List>();
    std::atomic<ListenerId> nextId_{1};
};

}  // namespace ads
