#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The apexhunt binary built beside this tool.
std::filesystem::path gameBinary();

// Runs `program` with `arguments` (its output discarded) and waits for it; returns the wall time
// from the spawn to its exit in milliseconds. Throws std::runtime_error when it cannot be started
// or does not exit with 0.
double runChildMilliseconds(const std::filesystem::path& program,
                            const std::vector<std::string>& arguments);

// The same, but the time runs from the spawn until the program prints a line that starts with
// `marker` on its standard output (what it does after is not counted, though it is waited for).
// Throws std::runtime_error as above, and when no such line comes.
double runChildMillisecondsUntil(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& marker);

}  // namespace bench
