/*
 * Holds the list of suites that Register objects fill at start-up, and reduces repeated
 * measurements to a median, which a few slow runs hardly move.
 */
#include "bench/Figure.hpp"

#include <algorithm>
#include <chrono>

namespace bench {

std::vector<Suite>& suites() {
    // Built on first use, so a Register in another source file can add to it whatever the
    // initialisation order.
    static std::vector<Suite> all;
    return all;
}

Register::Register(std::string name, std::function<std::vector<Figure>()> run) {
    suites().push_back({std::move(name), std::move(run)});
}

double medianOf(int repeats, const std::function<double()>& measure) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(repeats));
    for (int i = 0; i < repeats; ++i) {
        values.push_back(measure());
    }
    // Only the middle element must be in place, so a full sort is unnecessary. An even count takes
    // the upper middle: index 100 of 200. `repeats` must be at least 1.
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

}  // namespace bench
