#include "ads/RewardedCompletionEvent.hpp"

#include "platform/engine/Engine.hpp"

namespace ads {
namespace {

// The atomic operations on a plain shared_ptr lock a mutex of the library's own pool, which the
// thread sanitizer can follow; std::atomic<std::shared_ptr> of this standard library uses a
// spin bit that it cannot, and reports races that are not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
template <class T>
std::shared_ptr<T> loadList(const std::shared_ptr<T>& list) {
    return std::atomic_load(&list);
}
template <class T>
void storeList(std::shared_ptr<T>& list, std::shared_ptr<T> value) {
    std::atomic_store(&list, std::move(value));
}
template <class T>
bool swapList(std::shared_ptr<T>& list, std::shared_ptr<T>& expected, std::shared_ptr<T> next) {
    return std::atomic_compare_exchange_weak(&list, &expected, std::move(next));
}
#pragma GCC diagnostic pop

}  // namespace
RewardedCompletionEvent::ListenerId RewardedCompletionEvent::add(Listener listener) {
    ListenerId id = nextId_.fetch_add(1);
    auto current = loadList(listeners_);
    std::shared_ptr<const List> next;
    // Retried until no other add or remove came in between.
    do {
        auto copy = std::make_shared<List>(*current);
        copy->push_back({id, listener});
        next = std::move(copy);
    } while (!swapList(listeners_, current, next));
    return id;
}

RewardedCompletionEvent::ListenerId RewardedCompletionEvent::addOnMainThread(
    engine::Behaviour& owner, Listener listener) {
    engine::MainThreadQueue* queue = &owner.engine().mainThread();
    engine::Ref<engine::Behaviour> alive = engine::refTo(&owner);
    return add([queue, alive, listener = std::move(listener)] {
        queue->post([alive, listener] {
            if (alive) {
                listener();
            }
        });
    });
}

void RewardedCompletionEvent::remove(ListenerId id) {
    auto current = loadList(listeners_);
    std::shared_ptr<const List> next;
    do {
        auto copy = std::make_shared<List>(*current);
        std::erase_if(*copy, [id](const Entry& e) { return e.id == id; });
        if (copy->size() == current->size()) {
            return;  // never registered, or already removed
        }
        next = std::move(copy);
    } while (!swapList(listeners_, current, next));
}

void RewardedCompletionEvent::removeAll() {
    storeList(listeners_, std::make_shared<const List>());
}

std::size_t RewardedCompletionEvent::listenerCount() const {
    return loadList(listeners_)->size();
}

void RewardedCompletionEvent::raise() const {
    auto snapshot = loadList(listeners_);
    for (const Entry& e : *snapshot) {
        e.listener();
    }
}

}  // namespace ads
