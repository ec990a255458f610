/*
 * Holds the measuring tools and the list of suites. The C allocation functions are replaced by
 * versions that add to one process-wide counter and pass the call on to glibc, and
 * allocationsDuring() reads that counter before and after the work. Times are taken on a steady
 * clock and reduced to a median.
 */
#include "bench/Figure.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Every heap allocation of the process is counted where the C library makes it, so that the
// libraries' own (Bullet, Detour, SQLite) count beside ours; operator new ends up there too.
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
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

namespace bench {

std::vector<Suite>& suites() {
    // Created on first use, so Register objects in other source files can add to it during static
    // initialisation, whatever order those files are initialised in.
    static std::vector<Suite> all;
    return all;
}

Register::Register(std::string name, std::function<std::vector<Figure>()> run) {
    suites().push_back({std::move(name), std::move(run)});
}

// repeats must be at least 1. With an even count this is the upper of the two middle values: for
// 200 repeats, index 100 of the sorted order.
double medianOf(int repeats, const std::function<double()>& measure) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(repeats));
    for (int i = 0; i < repeats; ++i) {
        values.push_back(measure());
    }
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

double medianMilliseconds(int repeats, const std::function<void()>& work) {
    return medianOf(repeats, [&] {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    });
}

// Counts calls from all threads while work runs, and a realloc counts as one even if the block
// stays in place.
long long allocationsDuring(const std::function<void()>& work) {
    long long before = allocations.load();
    work();
    return allocations.load() - before;
}

}  // namespace bench
