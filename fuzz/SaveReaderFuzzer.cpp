// Feeds arbitrary bytes to the save-file reader. Whatever it accepts must write back to a stream
// that reads as the same progress.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "progress/LevelDataCodec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto read = progress::LevelDataCodec::read(std::span(data, size));
    if (read) {
        auto again = progress::LevelDataCodec::read(progress::LevelDataCodec::write(*read));
        if (!again || !(*again == *read)) {
            std::abort();
        }
    }
    return 0;
}
