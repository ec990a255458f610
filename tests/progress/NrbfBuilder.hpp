#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace progress_tests {

// Hand-assembles serialization streams record by record, so that tests can build the save file's
// legal variants (other record orders, inline arrays, extra members) and its damaged ones,
// independently of the game's writer.
class NrbfBuilder {
public:
    NrbfBuilder& u8(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    NrbfBuilder& i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        }
        return *this;
    }
    // The length as 7-bit groups, low first, the high bit set on every group but the last: one
    // byte below 128, two below 16,384.
    NrbfBuilder& str(std::string_view s) {
        auto length = static_cast<std::uint32_t>(s.size());
        for (; length >= 0x80; length >>= 7) {
            u8(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
        }
        u8(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    NrbfBuilder& header(std::int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    NrbfBuilder& library(std::int32_t id = 2, std::string_view name = "GameCodeLibrary") {
        return u8(12).i32(id).str(name);
    }
    NrbfBuilder& reference(std::int32_t id) { return u8(9).i32(id); }
    NrbfBuilder& intArray(std::int32_t id, const std::vector<std::int32_t>& values) {
        u8(15).i32(id).i32(static_cast<std::int32_t>(values.size())).u8(8);
        for (std::int32_t v : values) {
            i32(v);
        }
        return *this;
    }
    NrbfBuilder& boolArray(std::int32_t id, const std::vector<std::uint8_t>& values) {
        u8(15).i32(id).i32(static_cast<std::int32_t>(values.size())).u8(1);
        for (std::uint8_t v : values) {
            u8(v);
        }
        return *this;
    }
    NrbfBuilder& end() { return u8(11); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace progress_tests
