#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Sequence.hpp"

namespace engine {

class Behaviour;
class Log;

// Keeps the running timed sequences and resumes the ones that are due.
class SequenceRunner {
public:
    explicit SequenceRunner(Log& log) : log_(log) {}
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    void start(Behaviour& owner, Sequence sequence, double now, std::uint64_t frame);
    // Resumes every sequence whose wait is over; `now` is the scaled game time.
    void resumeDue(double now, std::uint64_t frame);
    // Marks the owner's sequences as ended; they are destroyed at the next collect().
    void cancelOwnedBy(const Behaviour& owner);
    void collect();

    std::size_t running() const;

private:
    struct Entry {
        Sequence::Handle handle;
        const Behaviour* owner;
        std::uint64_t waitFrame;  // the frame in which the current wait began
        double target;            // for a wait of seconds: the game time it ends at
        bool cancelled;
    };

    // Runs one step; returns false when the sequence has finished (or failed).
    bool step(Entry& entry, double now, std::uint64_t frame);
    bool due(const Entry& entry, double now, std::uint64_t frame) const;

    Log& log_;
    std::vector<Entry> entries_;
    bool resuming_ = false;
};

}  // namespace engine
