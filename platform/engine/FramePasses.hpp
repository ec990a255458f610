#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The behaviours each per-frame pass visits: the started ones whose hook has not been found
// idle, in creation order. A crowded level holds thousands of behaviours, most of them asleep
// in levels not being played or with nothing to do in a given hook; walking only these lists
// keeps a steady frame from touching them. The lists are rebuilt from the engine's list of
// behaviours at the first pass after something changed (a start, a hook found idle, removals),
// never during a pass, so a pass may hold on to its list while behaviours run.
class FramePasses {
public:
    void markStale() { stale_ = true; }
    // `idleHook` is one of Behaviour's idle bits for onFixedUpdate, onUpdate or onLateUpdate.
    const std::vector<Behaviour*>& visitors(std::uint8_t idleHook,
                                            const std::vector<Behaviour*>& behaviours);

private:
    static constexpr int kPassCount = 3;
    void rebuild(const std::vector<Behaviour*>& behaviours);

    std::array<std::vector<Behaviour*>, kPassCount> lists_;
    bool stale_ = true;
};

}  // namespace engine
