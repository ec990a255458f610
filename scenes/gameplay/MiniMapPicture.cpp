#include "scenes/gameplay/MiniMapPicture.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>
#include <vector>

namespace scenes::gameplay {
namespace {

constexpr float kMetresPerTexel = 0.6f;
constexpr float kPathHalfWidth = 1.5f;  // the dirt strips are 3 m wide
// Round a path's segment: its strip, with room for rounding at the edge.
const glm::vec2 kPathBox{kPathHalfWidth + 0.01f};
constexpr float kAlpha = 0.96f;

const glm::vec4 kSand{0.87f, 0.74f, 0.45f, kAlpha};
const glm::vec4 kGrass{0.38f, 0.62f, 0.3f, kAlpha};
const glm::vec4 kDirt{0.66f, 0.5f, 0.32f, kAlpha};
const glm::vec4 kWater{0.2f, 0.5f, 0.85f, kAlpha};
const glm::vec4 kBeyond{0.1f, 0.16f, 0.12f, kAlpha};
const glm::vec4 kHut{0.45f, 0.3f, 0.18f, kAlpha};
const glm::vec4 kPlant{0.15f, 0.42f, 0.15f, kAlpha};
const glm::vec4 kRock{0.5f, 0.5f, 0.5f, kAlpha};

// What the map shows of each standing prop: a square of its footprint in its colour.
struct Footprint {
    glm::vec2 center;
    float half;
    glm::vec4 colour;
};

std::optional<Footprint> footprintOf(const LevelDesign::Prop& prop) {
    if (prop.kind == "hut") {
        return Footprint{prop.position, 2.5f, kHut};
    }
    if (prop.kind == "palm") {
        return Footprint{prop.position, 1.0f, kPlant};
    }
    if (prop.kind == "rock") {
        return Footprint{prop.position, 1.0f, kRock};
    }
    return std::nullopt;  // crates, balls and fences move or are too small to show
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

std::shared_ptr<const minimap::MapPicture> paintMiniMapPicture(const MapDesign& map,
                                                               const LevelDesign* level,
                                                               bool beach) {
    std::vector<LevelDesign::Water> water = map.water;
    std::vector<Footprint> footprints;
    auto addProps = [&footprints](const std::vector<LevelDesign::Prop>& props) {
        for (const auto& prop : props) {
            if (auto f = footprintOf(prop)) {
                footprints.push_back(*f);
            }
        }
    };
    addProps(map.props);
    if (level != nullptr) {
        water.insert(water.end(), level->water.begin(), level->water.end());
        addProps(level->props);
    }
    const glm::vec4 ground = beach ? kSand : kGrass;
    const glm::vec2 half = map.groundSize * 0.5f;
    const glm::ivec2 texels = glm::max(glm::ivec2(map.groundSize / kMetresPerTexel), 1);
    auto picture = std::make_shared<minimap::MapPicture>(minimap::MapPicture::filled(
        texels, map.groundCenter - half, map.groundCenter + half, ground));
    // Each layer is laid over the one before: paths on the ground, water over the paths, and
    // the props on top, the first listed prop over the later ones where they overlap.
    for (const auto& path : map.paths) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const glm::vec2 a = path[i];
            const glm::vec2 b = path[i + 1];
            picture->paintOver(
                glm::min(a, b) - kPathBox, glm::max(a, b) + kPathBox, kDirt,
                [a, b](glm::vec2 p) { return distanceToSegment(p, a, b) <= kPathHalfWidth; });
        }
    }
    for (const LevelDesign::Water& w : water) {
        const glm::vec2 centre(w.center.x, w.center.z);
        const glm::vec2 reach(w.size.x * 0.5f, w.size.z * 0.5f);
        picture->paintOver(centre - reach, centre + reach, kWater, [centre, reach](glm::vec2 p) {
            return std::abs(p.x - centre.x) <= reach.x && std::abs(p.y - centre.y) <= reach.y;
        });
    }
    for (const Footprint& f : std::views::reverse(footprints)) {
        const glm::vec2 reach(f.half);
        picture->paintOver(f.center - reach, f.center + reach, f.colour, [&f](glm::vec2 p) {
            return std::abs(p.x - f.center.x) <= f.half && std::abs(p.y - f.center.y) <= f.half;
        });
    }
    picture->outside = kBeyond;
    return picture;
}

}  // namespace scenes::gameplay
