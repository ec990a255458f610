/*
 * Splits the started behaviours into one list for each hook pass. All three lists are refilled
 * together on the first request after they are marked stale.
 */
#include "platform/engine/FramePasses.hpp"

#include <bit>

#include "platform/engine/Behaviour.hpp"

namespace engine {

const std::vector<Behaviour*>& FramePasses::visitors(std::uint8_t idleHook,
                                                     const std::vector<Behaviour*>& behaviours) {
    if (stale_) {
        rebuild(behaviours);
    }
    // The bit's position is the list index, so exactly one of the three bits must be set: 4 has
    // two trailing zeros and picks list 2.
    return lists_[static_cast<std::size_t>(std::countr_zero(idleHook))];
}

void FramePasses::rebuild(const std::vector<Behaviour*>& behaviours) {
    static_assert(Behaviour::kIdleFixedUpdate == 1 && Behaviour::kIdleUpdate == 2 &&
                  Behaviour::kIdleLateUpdate == 4);
    stale_ = false;
    for (auto& list : lists_) {
        list.clear();
    }
    for (Behaviour* b : behaviours) {
        if (!b->started_ || b->destroyed_) {
            continue;
        }
        for (int pass = 0; pass < kPassCount; ++pass) {
            if ((b->idleHooks_ & (1u << pass)) == 0) {
                lists_[static_cast<std::size_t>(pass)].push_back(b);
            }
        }
    }
}

}  // namespace engine
