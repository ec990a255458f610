#pragma once

#include <functional>

namespace testing_support {

// Whether this build counts heap allocations: a sanitizer's build keeps the C library's
// allocator to itself, and counts nothing.
bool allocationsCounted();

// Heap allocations made by `work`, counted where the C library makes them, so that the
// libraries' own (Bullet, Detour, SQLite) count beside ours; operator new ends up there too.
long long allocationsDuring(const std::function<void()>& work);

}  // namespace testing_support
