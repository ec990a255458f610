/*
 * Appends integers and length-prefixed strings to a buffer in the byte order ByteReader expects.
 */
#include "progress/nrbf/ByteWriter.hpp"

namespace progress::nrbf {

void ByteWriter::i32(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void ByteWriter::lengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Runs at least once, so an empty text still writes a length byte of 0; 300 becomes AC 02.
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        u8(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace progress::nrbf
