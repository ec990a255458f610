#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "progress/LevelData.hpp"

namespace progress {

// The save file's bytes: one LevelData record as a .NET binary serialization stream (MS-NRBF),
// the layout the game has always written, so old saves keep loading. Pure: no files, no engine.
class LevelDataCodec {
public:
    // The stream header, the library, the class record with its four members, the Stars and
    // Levels arrays as records 3 and 4, the message end: 206 + 5 * N bytes for N levels.
    static std::vector<std::uint8_t> write(const LevelData& data);

    // Any stream the format allows for this record: the root named by the header, a class
    // "LevelData" with the four members matched by name and type, array references resolved by
    // object id. Anything else (truncated, another class or type, a dangling reference) is none.
    static std::optional<LevelData> read(std::span<const std::uint8_t> bytes);

    static constexpr const char* kLibraryName =
        "GameCodeLibrary, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};

}  // namespace progress
