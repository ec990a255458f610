// Runs the game's benchmarks and prints each figure beside its budget:
//   apexhunt_bench [--json] [--only SUITE]
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/Figure.hpp"

// Returns 2 for bad arguments and 0 otherwise; budgets are only printed beside the values and do
// not affect the exit code.
int main(int argc, char** argv) {
    bool json = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            // A trailing "--only" with no name fails the bound check above and gets the usage
            // text. The increment consumes the name, so it is not parsed as an option.
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--json] [--only SUITE]\n", argv[0]);
            return 2;
        }
    }
    for (const bench::Suite& suite : bench::suites()) {
        if (!only.empty() && suite.name != only) {
            continue;
        }
        for (const bench::Figure& f : suite.run()) {
            if (json) {
                std::printf("{\"name\":\"%s\",\"value\":%.6g,\"unit\":\"%s\",\"budget\":%.6g}\n",
                            f.name.c_str(), f.value, f.unit.c_str(), f.budget);
            } else {
                std::printf("%s %.6g %s %.6g\n", f.name.c_str(), f.value, f.unit.c_str(), f.budget);
            }
            // Flushed per line so that printed figures survive if a later suite throws.
            std::fflush(stdout);
        }
    }
    return 0;
}
