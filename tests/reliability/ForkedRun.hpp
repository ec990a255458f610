#pragma once

#include <functional>

namespace reliability {

// How a body run in a child process ended.
enum class ChildOutcome { Passed, Failed, Crashed };

// Runs `body` in a forked child and waits for it. GoogleTest assertions work inside the body:
// they print where they fail, and any failure makes the child report Failed. A child that dies
// from a signal reports Crashed. Whatever the body changes in its own process (mounts, limits,
// statics) ends with the child.
ChildOutcome runInChild(const std::function<void()>& body);

}  // namespace reliability
