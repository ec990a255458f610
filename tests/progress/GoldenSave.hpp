#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace progress_tests {

using Bytes = std::vector<std::uint8_t>;

inline void append(Bytes& out, std::initializer_list<int> values) {
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
}

inline void appendText(Bytes& out, std::string_view text) {
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The first-launch file for 25 levels, offset by offset.
inline Bytes firstLaunchFileFor25Levels() {
    Bytes b;
    append(b, {0x00, 0x01, 0x00, 0x00, 0x00});  // 0: header, RootId 1
    append(b, {0xFF, 0xFF, 0xFF, 0xFF});        // 5: HeaderId -1
    append(b, {0x01, 0x00, 0x00, 0x00});        // 9: MajorVersion 1
    append(b, {0x00, 0x00, 0x00, 0x00});        // 13: MinorVersion 0
    append(b, {0x0C, 0x02, 0x00, 0x00, 0x00});  // 17: BinaryLibrary 2
    appendText(b, "GameCodeLibrary, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    append(b, {0x05, 0x01, 0x00, 0x00, 0x00});  // 93: ClassWithMembersAndTypes, object 1
    appendText(b, "LevelData");                 // 98
    append(b, {0x04, 0x00, 0x00, 0x00});        // 108: four members
    appendText(b, "Stars");                     // 112
    appendText(b, "highScore");                 // 118
    appendText(b, "Levels");                    // 128
    appendText(b, "IsGameStartedFirstTime");    // 135
    append(b, {0x07, 0x00, 0x07, 0x00});        // 158: PrimitiveArray, Primitive, ...
    append(b, {0x08, 0x08, 0x01, 0x01});        // 162: Int32, Int32, Boolean, Boolean
    append(b, {0x02, 0x00, 0x00, 0x00});        // 166: LibraryId 2
    append(b, {0x09, 0x03, 0x00, 0x00, 0x00});  // 170: Stars -> 3
    append(b, {0x00, 0x00, 0x00, 0x00});        // 175: highScore 0
    append(b, {0x09, 0x04, 0x00, 0x00, 0x00});  // 179: Levels -> 4
    append(b, {0x00});                          // 184: IsGameStartedFirstTime false
    append(b, {0x0F, 0x03, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x08});  // 185: Int32[25]
    b.insert(b.end(), 4 * 25, 0x00);                                          // 195: all 0
    append(b, {0x0F, 0x04, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x01});  // 295: Boolean[25]
    append(b, {0x01});                                                        // 305: level 1
    b.insert(b.end(), 24, 0x00);
    append(b, {0x0B});  // 330: MessageEnd
    return b;
}

// Where crediting level 1 writes: its star count (Stars[0]) and level 2's unlock flag (Levels[1]).
inline constexpr std::size_t kLevel1StarsOffset = 195;
inline constexpr std::size_t kLevel2UnlockOffset = 306;

}  // namespace progress_tests
