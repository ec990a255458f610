/*
 * Puts counting versions of malloc, calloc and realloc in front of glibc's own, and measures work
 * by how far their shared counter moves.
 */
#include "tests/support/allocations/AllocationCount.hpp"

#include <atomic>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define APEX_COUNTS_ALLOCATIONS 0
#else
#define APEX_COUNTS_ALLOCATIONS 1
#endif

namespace {
// Constant-initialized, so it is ready for allocations made by static initializers before main.
std::atomic<long long> allocations{0};
}  // namespace

#if APEX_COUNTS_ALLOCATIONS
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    // Adds one even when the block is resized in place; nothing here subtracts for freed memory.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif

namespace testing_support {

bool allocationsCounted() {
    return APEX_COUNTS_ALLOCATIONS != 0;
}

// The counter is process-wide, so other threads' allocations meanwhile count too. Where
// allocationsCounted() is false the result is 0 whatever work does.
long long allocationsDuring(const std::function<void()>& work) {
    const long long before = allocations.load();
    work();
    return allocations.load() - before;
}

}  // namespace testing_support
