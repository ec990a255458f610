/*
 * Moves one position forward through a byte span, turning bytes into numbers, lengths and strings.
 * The bounds check runs before the position moves, so it never passes the end and remaining()
 * cannot wrap. A string's length is checked against what is left before its bytes are copied.
 */
#include "progress/nrbf/ByteReader.hpp"

#include "progress/nrbf/StreamError.hpp"

namespace progress::nrbf {
namespace {
// A 31-bit length takes at most five 7-bit groups; the fifth carries the top 3 bits only.
constexpr int kMaxLengthBytes = 5;
constexpr std::uint8_t kFifthByteLimit = 0x07;
}  // namespace

void ByteReader::need(std::size_t count) const {
    if (count > remaining()) {
        throw StreamError("stream ends early");
    }
}

std::uint8_t ByteReader::u8() {
    need(1);
    return bytes_[pos_++];
}

std::int32_t ByteReader::i32() {
    need(4);
    // Built unsigned so that the top byte can be shifted into the sign bit: FE FF FF FF gives -2.
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
    }
    return static_cast<std::int32_t>(v);
}

std::int64_t ByteReader::i64() {
    need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v |= static_cast<std::uint64_t>(bytes_[pos_++]) << (8 * i);
    }
    return static_cast<std::int64_t>(v);
}

void ByteReader::skip(std::size_t count) {
    need(count);
    pos_ += count;
}

std::uint32_t ByteReader::varLength() {
    // 300 is stored as AC 02: 0x2C + (2 << 7). The limit on the fifth byte also rejects a set high
    // bit there, so no length exceeds 2^31 - 1.
    std::uint32_t value = 0;
    for (int i = 0; i < kMaxLengthBytes; ++i) {
        std::uint8_t b = u8();
        if (i == kMaxLengthBytes - 1 && b > kFifthByteLimit) {
            throw StreamError("string length out of range");
        }
        value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            return value;
        }
    }
    throw StreamError("string length out of range");
}

std::string ByteReader::lengthPrefixedString() {
    std::uint32_t length = varLength();
    need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
}

std::size_t ByteReader::count(std::size_t elementSize) {
    std::int32_t n = i32();
    if (n < 0) {
        throw StreamError("negative length");
    }
    auto wanted = static_cast<std::size_t>(n);
    // Dividing avoids the overflow a product could have: with 10 bytes left and 4-byte elements, 2
    // pass and 3 throw.
    if (elementSize > 0 && wanted > remaining() / elementSize) {
        throw StreamError("length larger than the stream");
    }
    return wanted;
}

}  // namespace progress::nrbf
