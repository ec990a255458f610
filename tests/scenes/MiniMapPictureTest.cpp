/*
 * Checks the painted mini-map against a second, independent working-out of its rule.
 * layerByTheRule decides in world coordinates which layer wins at a point; expectLayersByTheRule
 * asks it for the middle of each texel and then reads the painted bytes at the same index. No
 * colours are written down here: the first texel met in a layer sets that layer's colour, and
 * later texels of the layer have to match it. The tests feed this comparison the maps and levels
 * of levels.json, then a small hand-made map full of overlaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "scenes/Game.hpp"
#include "scenes/gameplay/LevelTable.hpp"
#include "scenes/gameplay/MiniMapPicture.hpp"

namespace {

using scenes::gameplay::LevelDesign;
using scenes::gameplay::MapDesign;

// The mini-map's rule, asked texel by texel: a standing prop's square (the first listed one
// where squares overlap) over the water, the water over the paths, the paths over the ground.
// Answers with the layer's key (and the prop's place in the list), not with a colour.
glm::vec4 layerByTheRule(glm::vec2 p, const MapDesign& map, const LevelDesign* level) {
    // Copies, because the level's lists are appended to them. The map's entries come first, so
    // where a map prop and a level prop overlap, the map's one wins.
    std::vector<LevelDesign::Prop> props = map.props;
    std::vector<LevelDesign::Water> water = map.water;
    if (level != nullptr) {
        props.insert(props.end(), level->props.begin(), level->props.end());
        water.insert(water.end(), level->water.begin(), level->water.end());
    }
    for (const auto& prop : props) {
        // Half the square's side: a hut covers 5 by 5 units, the other standing kinds 2 by 2.
        // Kinds that don't stand are passed over but still count in the list, so the places of
        // later props don't shift.
        const float half = prop.kind == "hut" ? 2.5f : 1.0f;
        const bool stands = prop.kind == "hut" || prop.kind == "palm" || prop.kind == "rock";
        if (stands && std::abs(p.x - prop.position.x) <= half &&
            std::abs(p.y - prop.position.y) <= half) {
            // The place comes from the element's address, which works because the loop binds by
            // reference into the vector; a loop by value would break it.
            return glm::vec4(-1.0f, static_cast<float>(&prop - props.data()), 0.0f, 0.0f);
        }
    }
    for (const auto& w : water) {
        // The picture is flat, so its y is the world's z. Water sizes are full widths, hence the
        // halving.
        if (std::abs(p.x - w.center.x) <= w.size.x * 0.5f &&
            std::abs(p.y - w.center.z) <= w.size.z * 0.5f) {
            return glm::vec4(-2.0f);
        }
    }
    for (const auto& path : map.paths) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const glm::vec2 a = path[i];
            const glm::vec2 ab = path[i + 1] - a;
            const float len2 = glm::dot(ab, ab);
            // How far along the segment the nearest point lies, held to 0..1 so that path ends are
            // round. For a = (-20, 0), ab = (40, 0) and p = (0, 1), t is 800 / 1600 = 0.5 and the
            // distance 1, which is on the path. Two equal points give len2 = 0 and would divide by
            // zero, so t stays 0 there.
            const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            if (glm::length(p - (a + ab * t)) <= 1.5f) {
                return glm::vec4(-3.0f);
            }
        }
    }
    return glm::vec4(-4.0f);
}

// Which layer each texel of the painted picture shows, told apart by the layers' colours.
void expectLayersByTheRule(const MapDesign& map, const LevelDesign* level, bool beach) {
    const auto picture = scenes::gameplay::paintMiniMapPicture(map, level, beach);
    ASSERT_TRUE(picture);
    ASSERT_GT(picture->width, 0);
    // The rule's layer for every texel middle.
    const glm::vec2 span = picture->worldMax - picture->worldMin;
    std::vector<glm::vec4> layer(static_cast<std::size_t>(picture->width * picture->height));
    for (int row = 0; row < picture->height; ++row) {
        for (int col = 0; col < picture->width; ++col) {
            // Half a texel is added to land on the middle: a span of 40 over 80 texels puts column
            // 0 at 0.25 from the left edge. Rows count down from worldMax.y, so row 0 is the top
            // of the picture.
            const glm::vec2 p(picture->worldMin.x + span.x * (static_cast<float>(col) + 0.5f) /
                                                        static_cast<float>(picture->width),
                              picture->worldMax.y - span.y * (static_cast<float>(row) + 0.5f) /
                                                        static_cast<float>(picture->height));
            layer[static_cast<std::size_t>(row * picture->width + col)] =
                layerByTheRule(p, map, level);
        }
    }
    // Texels the rule puts in the same layer (or under the same prop) share one colour, and
    // texels of different kinds of layer differ.
    std::vector<std::pair<glm::vec4, std::array<unsigned char, 4>>> seen;
    int mismatches = 0;
    for (std::size_t i = 0; i < layer.size(); ++i) {
        const std::array<unsigned char, 4> texel = {picture->rgba[i * 4], picture->rgba[i * 4 + 1],
                                                    picture->rgba[i * 4 + 2],
                                                    picture->rgba[i * 4 + 3]};
        // Exact comparison of floats is fine here, as the keys are small whole numbers.
        auto it = std::ranges::find_if(seen, [&](const auto& s) { return s.first == layer[i]; });
        if (it == seen.end()) {
            seen.emplace_back(layer[i], texel);
        } else if (it->second != texel) {
            ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    auto colourOf = [&](float kind) -> const std::array<unsigned char, 4>* {
        // Matches on the kind alone. Null means that no texel of this map belongs to that layer,
        // and the pair is then skipped.
        auto it = std::ranges::find_if(seen, [&](const auto& s) { return s.first.x == kind; });
        return it == seen.end() ? nullptr : &it->second;
    };
    // Props (-1) are left out, since different props may have colours of their own.
    for (const float a : {-2.0f, -3.0f, -4.0f}) {
        for (const float b : {-2.0f, -3.0f, -4.0f}) {
            if (a != b && colourOf(a) != nullptr && colourOf(b) != nullptr) {
                EXPECT_NE(*colourOf(a), *colourOf(b)) << a << " and " << b;
            }
        }
    }
}

TEST(MiniMapPicture, EveryShippedLevelShowsItsLayersTexelByTexel) {
    const auto table =
        scenes::gameplay::LevelTable::load(scenes::defaultAssetDir() / "levels.json");
    ASSERT_FALSE(table.levels.empty());
    // The two maps are checked bare first, so that a failure here points at the map and not at a
    // level's additions.
    expectLayersByTheRule(table.beach, nullptr, true);
    expectLayersByTheRule(table.village, nullptr, false);
    for (const LevelDesign& level : table.levels) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        expectLayersByTheRule(table.mapOf(level), &level, level.map == LevelDesign::Map::Beach);
    }
}

TEST(MiniMapPicture, OverlapsKeepTheirOrder) {
    // A hut over a palm over a pond across a path: each overlap has one winner.
    MapDesign map;
    // Around (6, 1) all four kinds meet: the palm covers x 5..7 and y 0..2, the hut x 4.5..9.5 and
    // y -0.5..4.5, the pond x 2..8 and y -3..3, and the first path runs along y = 0. The level
    // adds a rock inside its own pond on the same path, which tests that its lists are merged in.
    map.groundCenter = {0.0f, 0.0f};
    map.groundSize = {40.0f, 40.0f};
    map.paths = {{{-20.0f, 0.0f}, {20.0f, 0.0f}}, {{-15.0f, -15.0f}, {15.0f, 15.0f}}};
    map.water = {{{5.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 6.0f}}};
    map.props = {{"palm", {6.0f, 1.0f}, 0.0f}, {"hut", {7.0f, 2.0f}, 0.0f}};
    LevelDesign level;
    level.props = {{"rock", {-4.0f, 0.5f}, 0.0f}, {"crate", {0.0f, 0.0f}, 0.0f}};
    level.water = {{{-4.0f, 0.0f, 1.0f}, {4.0f, 1.0f, 4.0f}}};
    expectLayersByTheRule(map, &level, false);

    const auto picture = scenes::gameplay::paintMiniMapPicture(map, &level, false);
    const glm::vec4 palm = picture->sample({6.0f, 1.0f});
    // 2 units from the hut's middle on both axes, so inside its 2.5, and 3 from the palm's, so
    // outside its 1.
    const glm::vec4 hutOnly = picture->sample({9.0f, 4.0f});
    EXPECT_NE(palm, hutOnly) << "the palm, listed first, stays over the hut";
    EXPECT_EQ(picture->sample({0.0f, 0.0f}), picture->sample({-18.0f, 0.0f}))
        << "a crate shows no square: the path runs on under it";
}

}  // namespace
