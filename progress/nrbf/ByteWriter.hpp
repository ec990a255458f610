#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace progress::nrbf {

// Little-endian writes into a growing byte buffer.
class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void i32(std::int32_t value);
    // The UTF-8 byte count, 7 bits per byte with the high bit as "more follows", then the bytes.
    void lengthPrefixedString(std::string_view text);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace progress::nrbf
