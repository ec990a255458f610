#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// One measured figure, reported beside its budget.
struct Figure {
    std::string name;
    double value = 0.0;
    std::string unit;
    double budget = 0.0;  // the largest acceptable value; 0 when there is none
};

// A group of figures measured together (they share a set-up).
struct Suite {
    std::string name;
    std::function<std::vector<Figure>()> run;
};

std::vector<Suite>& suites();

// Registers a suite at start-up: `static bench::Register r{"engine", [] { ... }};`
struct Register {
    Register(std::string name, std::function<std::vector<Figure>()> run);
};

// Median wall time of `repeats` calls of `work`, in milliseconds.
double medianMilliseconds(int repeats, const std::function<void()>& work);
// The median of what `measure` reports over `repeats` calls.
double medianOf(int repeats, const std::function<double()>& measure);

}  // namespace bench
