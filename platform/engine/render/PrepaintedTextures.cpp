/*
 * Paints named textures ahead of use by moving each slot from Waiting through Painting and Done to
 * Taken. The constructor fills the slots and then starts the workers, which claim waiting slots in
 * order until none is left. take() claims a slot the same way if no worker has reached it, or
 * waits for the one painting it. The mutex guards states and images, but painting runs outside it
 * so that threads can paint side by side.
 */
#include "platform/engine/render/PrepaintedTextures.hpp"

#include <algorithm>
#include <exception>

#include "platform/engine/render/ProceduralTextures.hpp"

namespace engine {

PrepaintedTextures::PrepaintedTextures(const std::vector<std::string>& names, unsigned workers) {
    for (const std::string& name : names) {
        // Names are compared exactly here while has() ignores case, so "Sand" and "sand" would get
        // a slot each.
        const bool listed =
            std::ranges::any_of(slots_, [&](const Slot& s) { return s.name == name; });
        if (!listed && ProceduralTextures::has(name)) {
            slots_.push_back(Slot{name, State::Waiting, std::nullopt});
        }
    }
    // The workers start only once the slots are complete: paint() reads a slot's name without the
    // lock, which needs a vector that no longer grows.
    const std::size_t threads = std::min<std::size_t>(workers, slots_.size());
    for (std::size_t i = 0; i < threads; ++i) {
        workers_.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
}

PrepaintedTextures::~PrepaintedTextures() {
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
    workers_.clear();
}

void PrepaintedTextures::work(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::size_t i = 0;
        {
            const std::lock_guard lock(mutex_);
            auto next = std::ranges::find_if(
                slots_, [](const Slot& s) { return s.state == State::Waiting; });
            if (next == slots_.end()) {
                return;
            }
            // Claiming under the same lock as the search keeps two threads from painting one slot.
            next->state = State::Painting;
            i = static_cast<std::size_t>(next - slots_.begin());
        }
        paint(i);
    }
}

void PrepaintedTextures::paint(std::size_t i) {
    std::optional<TextureImage> image;
    try {
        image = ProceduralTextures::generate(slots_[i].name);
    } catch (const std::exception&) {
        image.reset();  // the asker is told there is none and paints it itself
    }
    {
        const std::lock_guard lock(mutex_);
        slots_[i].image = std::move(image);
        // Done is set after a failure too, otherwise take() would wait forever.
        slots_[i].state = State::Done;
    }
    painted_.notify_all();
}

std::optional<TextureImage> PrepaintedTextures::take(std::string_view name) {
    std::unique_lock lock(mutex_);
    auto slot = std::ranges::find_if(slots_, [name](const Slot& s) { return s.name == name; });
    if (slot == slots_.end() || slot->state == State::Taken) {
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(slot - slots_.begin());
    if (slots_[i].state == State::Waiting) {
        slots_[i].state = State::Painting;
        lock.unlock();
        paint(i);
        lock.lock();
    }
    painted_.wait(lock, [&] { return slots_[i].state == State::Done; });
    slots_[i].state = State::Taken;
    std::optional<TextureImage> image = std::move(slots_[i].image);
    slots_[i].image.reset();
    return image;
}

std::vector<std::string> PrepaintedTextures::untaken() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Slot& slot : slots_) {
        if (slot.state != State::Taken) {
            names.push_back(slot.name);
        }
    }
    return names;
}

}  // namespace engine
