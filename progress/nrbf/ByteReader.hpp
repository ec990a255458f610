#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace progress::nrbf {

// Little-endian reads from a byte span. Every read checks what is left first and throws
// StreamError instead of reading past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

    std::uint8_t u8();
    std::int32_t i32();
    std::int64_t i64();
    void skip(std::size_t count);
    // A string with its UTF-8 byte count in front, 7 bits per byte, low bits first.
    std::string lengthPrefixedString();
    // A length or count field: a non-negative Int32 that what is left could hold at
    // `elementSize` bytes per element, so nothing is allocated from a length the stream cannot
    // back. An `elementSize` of 0 bounds nothing: for counts whose elements may take no bytes of
    // their own (runs of nulls), which callers never allocate from.
    std::size_t count(std::size_t elementSize);

private:
    void need(std::size_t count) const;
    std::uint32_t varLength();

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace progress::nrbf
