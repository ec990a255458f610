#include "bench/Figure.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counting every allocation of the process lets the tool report allocations per frame.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {

std::vector<Suite>& suites() {
    static std::vector<Suite> all;
    return all;
}

Register::Register(std::string name, std::function<std::vector<Figure>()> run) {
    suites().push_back({std::move(name), std::move(run)});
}

double medianMilliseconds(int repeats, const std::function<void()>& work) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(repeats));
    for (int i = 0; i < repeats; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}

long long allocationsDuring(const std::function<void()>& work) {
    long long before = allocations.load();
    work();
    return allocations.load() - before;
}

}  // namespace bench
