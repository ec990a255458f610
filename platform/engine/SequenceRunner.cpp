/*
 * Drives coroutines frame by frame: `start` runs a sequence at once up to its first wait, and
 * `resumeDue` resumes it each time that wait is over. Entries own their coroutine handles. During
 * a pass an entry that ends or is cancelled is only marked, and `collect` destroys it afterwards,
 * so the indexes and the running coroutine stay valid.
 */
#include "platform/engine/SequenceRunner.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/Log.hpp"

namespace engine {
namespace {
// Game time is summed frame by frame; a wait that should end on a frame boundary must not slip to
// the next frame because of rounding in that sum.
constexpr double kTimeSlack = 1e-9;
}  // namespace

SequenceRunner::~SequenceRunner() {
    for (Entry& e : entries_) {
        e.handle.destroy();
    }
}

void SequenceRunner::start(Behaviour& owner, Sequence sequence, double now, std::uint64_t frame) {
    Entry entry{sequence.release(), &owner, frame, now, false};
    // A sequence already moved from or released carries no coroutine to run.
    if (!entry.handle) {
        return;
    }
    if (step(entry, now, frame)) {
        entries_.push_back(entry);
    } else {
        entry.handle.destroy();
    }
}

bool SequenceRunner::step(Entry& entry, double now, std::uint64_t frame) {
    entry.handle.resume();
    auto& promise = entry.handle.promise();
    // The coroutine suspends at its end, so its promise can still be read here; the caller then
    // has to destroy it.
    if (entry.handle.done()) {
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                log_.error(std::string("timed sequence ended by an error: ") + e.what());
            } catch (...) {
                log_.error("timed sequence ended by an unknown error");
            }
        }
        return false;
    }
    entry.waitFrame = frame;
    // A 2 second wait begun at 10.0 ends at 12.0; `due` ignores the target for the other kinds.
    entry.target = now + promise.wait.seconds;
    return true;
}

bool SequenceRunner::due(const Entry& entry, double now, std::uint64_t frame) const {
    // Waiting for a later frame makes even a wait of zero seconds last one frame.
    if (entry.cancelled || frame <= entry.waitFrame) {
        return false;
    }
    const Wait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Seconds:
            // Ten frames of 0.1 sum to just under 1.0; the slack still ends a one second wait
            // there.
            return now + kTimeSlack >= entry.target;
        case Wait::Kind::Until:
            return !wait.until || wait.until();
    }
    return false;
}

void SequenceRunner::resumeDue(double now, std::uint64_t frame) {
    resuming_ = true;
    // Sequences started during this pass are appended and wait for a later frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        bool isDue = false;
        try {
            isDue = due(entries_[i], now, frame);
        } catch (const std::exception& e) {
            log_.error(std::string("timed sequence ended by an error: ") + e.what());
            entries_[i].cancelled = true;
        }
        if (!isDue) {
            continue;
        }
        // Stepped as a copy, because the sequence may call `start` and the growing vector would
        // invalidate a reference.
        Entry entry = entries_[i];
        bool goesOn = step(entry, now, frame);
        Entry& stored = entries_[i];  // the vector may have grown during the step
        stored.waitFrame = entry.waitFrame;
        stored.target = entry.target;
        // The flag is only ever set, not copied back, so a cancellation made during the step
        // survives.
        if (!goesOn) {
            stored.cancelled = true;
        }
    }
    resuming_ = false;
    collect();
}

void SequenceRunner::cancelOwnedBy(const Behaviour& owner) {
    for (Entry& e : entries_) {
        if (e.owner == &owner) {
            e.cancelled = true;
        }
    }
}

void SequenceRunner::collect() {
    // Called from inside a step, this would destroy a coroutine still running; `resumeDue`
    // collects after its pass.
    if (resuming_) {
        return;
    }
    // In place and in order, so that the steady state allocates nothing.
    std::size_t kept = 0;
    for (Entry& e : entries_) {
        if (e.cancelled) {
            e.handle.destroy();
        } else {
            entries_[kept++] = e;
        }
    }
    entries_.resize(kept);
}

std::size_t SequenceRunner::running() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.cancelled; }));
}

}  // namespace engine
