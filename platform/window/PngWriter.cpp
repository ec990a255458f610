/*
 * Checks the pixel buffer against the image size, then lets stb encode and write it.
 */
#include "platform/window/PngWriter.hpp"

#include <stb_image_write.h>

namespace window {

bool PngWriter::write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
    // A short buffer would otherwise be read past its end.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace window
