#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace window {

// Writes RGBA pixels (the top row first) as a PNG. Returns false when the file cannot be written.
class PngWriter {
public:
    static bool write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba);
};

}  // namespace window
