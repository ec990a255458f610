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

}  // namespace bench
