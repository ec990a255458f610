#include <algorithm>
#include <cmath>

#include "platform/engine/render/TextureGenerators.hpp"
#include "platform/engine/render/TextureNoise.hpp"

namespace engine::texturegen {
namespace {

constexpr int kSize = 256;
constexpr int kRows = 8;     // scute rows across the texture
constexpr int kColumns = 8;  // scutes per row

struct Scute {
    float height;  // 1 in the middle of a scute falling to 0 at its border
    float shade;   // 0..1 per scute, so neighbours differ a little
};

// Rows are offset by half a scute, as crocodile hide is; each scute is a rounded square, a little
// wider than tall.
Scute scuteAt(glm::vec2 uv, std::uint32_t seed) {
    float row = uv.y * kRows;
    int rowIndex = static_cast<int>(std::floor(row));
    float shift = rowIndex % 2 == 0 ? 0.0f : 0.5f;
    float col = uv.x * kColumns + shift;
    int colIndex = static_cast<int>(std::floor(col)) % kColumns;
    glm::vec2 local{col - std::floor(col), row - std::floor(row)};
    glm::vec2 fromCentre = glm::abs(local - 0.5f) * glm::vec2(2.0f, 2.3f);
    float rounded =
        std::pow(std::pow(fromCentre.x, 3.0f) + std::pow(fromCentre.y, 3.0f), 1.0f / 3.0f);
    return {std::clamp((1.0f - rounded) * 3.5f, 0.0f, 1.0f), hash01(colIndex, rowIndex, seed + 9u)};
}

float markingAmount(const SkinPattern& p, glm::vec2 uv) {
    using Marks = SkinPattern::Marks;
    switch (p.marks) {
        case Marks::Spots: {
            CellHit spot = tiledCells(uv * 6.0f, 6, p.seed);
            return spot.id > 0.45f ? coverage(spot.distance - 0.22f, 0.05f) : 0.0f;
        }
        case Marks::Stripes: {
            // Bands across u, wobbling with noise so they look painted by nature, not a ruler.
            float wobble = tiledFbm(uv * 4.0f, 4, 3, p.seed) - 0.5f;
            float band = std::sin((uv.x * 6.0f + wobble * 0.8f) * 2.0f * 3.14159f);
            return coverage(0.45f - band, 0.15f);
        }
        case Marks::Blotches: {
            float n = tiledFbm(uv * 3.0f, 3, 4, p.seed);
            return coverage(0.58f - n, 0.04f);
        }
        case Marks::None:
            break;
    }
    return 0.0f;
}

}  // namespace

TextureImage skin(const SkinPattern& p) {
    return paint(kSize, kSize, [&p](glm::vec2 uv) {
        Scute scute = scuteAt(uv, p.seed);
        float mottle = tiledFbm(uv * 8.0f, 8, 3, p.seed + 5u);
        glm::vec3 c =
            mix3(p.base, p.scute, scute.height * (0.3f + 0.4f * mottle + 0.3f * scute.shade));
        c = mix3(c, p.marking, markingAmount(p, uv));
        // Grooves between scutes stay dark whatever the colours.
        return glm::vec4(c * (0.6f + 0.4f * std::sqrt(scute.height)), 1.0f);
    });
}

}  // namespace engine::texturegen
