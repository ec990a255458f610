#include "scenes/gameplay/MiniMapPicture.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace scenes::gameplay {
namespace {

constexpr float kMetresPerTexel = 0.6f;
constexpr float kPathHalfWidth = 1.5f;  // the dirt strips are 3 m wide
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

bool inWater(glm::vec2 p, const std::vector<LevelDesign::Water>& water) {
    return std::ranges::any_of(water, [p](const LevelDesign::Water& w) {
        return std::abs(p.x - w.center.x) <= w.size.x * 0.5f &&
               std::abs(p.y - w.center.z) <= w.size.z * 0.5f;
    });
}

bool onPath(glm::vec2 p, const std::vector<std::vector<glm::vec2>>& paths) {
    for (const auto& path : paths) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            if (distanceToSegment(p, path[i], path[i + 1]) <= kPathHalfWidth) {
                return true;
            }
        }
    }
    return false;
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
    auto colourAt = [&](glm::vec2 p) {
        for (const Footprint& f : footprints) {
            if (std::abs(p.x - f.center.x) <= f.half && std::abs(p.y - f.center.y) <= f.half) {
                return f.colour;
            }
        }
        if (inWater(p, water)) {
            return kWater;
        }
        return onPath(p, map.paths) ? kDirt : ground;
    };
    auto picture = std::make_shared<minimap::MapPicture>(minimap::MapPicture::paint(
        texels, map.groundCenter - half, map.groundCenter + half, colourAt));
    picture->outside = kBeyond;
    return picture;
}

}  // namespace scenes::gameplay
