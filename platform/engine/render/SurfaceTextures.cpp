/*
 * Paints ground and building surfaces as opaque 128 by 128 images, computed afresh on each call.
 * Each painter gives paint a function from uv to colour, which blends two base colours by a noise
 * or cell value and then scales or overlays finer detail. A pattern repeats without a join when
 * the factor on uv is a whole multiple of the noise period, so change the two together. Different
 * seeds keep the layers from lining up.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/render/TextureGenerators.hpp"
#include "platform/engine/render/TextureNoise.hpp"

namespace engine::texturegen {
namespace {

// The per-texel hashes multiply uv by this to get the texel index back, so paint must be given the
// same size.
constexpr int kSize = 128;

glm::vec4 opaque(glm::vec3 c) {
    return {c, 1.0f};
}

}  // namespace

TextureImage paint(int width, int height, const std::function<glm::vec4(glm::vec2 uv)>& texel) {
    TextureImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half texel samples the middle: at width 128, x = 0 gives u of about 0.004, and
            // truncating u * 128 gives x again.
            glm::vec2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
            image.set(x, y, texel(uv));
        }
    }
    return image;
}

TextureImage sand() {
    return paint(kSize, kSize, [](glm::vec2 uv) {
        float dunes = tiledFbm(uv * 4.0f, 4, 3, 11u);
        float grain = hash01(static_cast<int>(uv.x * kSize), static_cast<int>(uv.y * kSize), 12u);
        glm::vec3 c = mix3({0.86f, 0.76f, 0.55f}, {0.95f, 0.88f, 0.68f}, dunes);
        return opaque(c * (0.93f + 0.1f * grain));
    });
}

TextureImage water() {
    return paint(kSize, kSize, [](glm::vec2 uv) {
        float swell = tiledFbm(uv * 4.0f, 4, 4, 21u);
        // Bright crests where the noise crosses a band: the glitter of small waves.
        float crest = std::pow(1.0f - std::abs(tiledNoise(uv * 8.0f, 8, 22u) * 2.0f - 1.0f), 8.0f);
        glm::vec3 c = mix3({0.05f, 0.35f, 0.55f}, {0.12f, 0.55f, 0.70f}, swell);
        // crest is 1 where the noise is 0.5 and drops fast: noise 0.6 gives 0.8 to the eighth
        // power, about 0.17.
        c = mix3(c, {0.85f, 0.95f, 1.0f}, crest * 0.6f);
        return opaque(c);
    });
}

TextureImage grass() {
    return paint(kSize, kSize, [](glm::vec2 uv) {
        float patches = tiledFbm(uv * 4.0f, 4, 3, 31u);
        // Dividing by 3 gives three texels down a column the same hash, so rows 0 to 2 form one
        // short upright stroke.
        float blades =
            hash01(static_cast<int>(uv.x * kSize), static_cast<int>(uv.y * kSize / 3), 32u);
        glm::vec3 c = mix3({0.22f, 0.45f, 0.15f}, {0.40f, 0.62f, 0.22f}, patches);
        return opaque(c * (0.85f + 0.25f * blades));
    });
}

TextureImage dirt() {
    return paint(kSize, kSize, [](glm::vec2 uv) {
        float n = tiledFbm(uv * 4.0f, 4, 4, 41u);
        CellHit pebble = tiledCells(uv * 12.0f, 12, 42u);
        glm::vec3 c = mix3({0.42f, 0.30f, 0.19f}, {0.58f, 0.44f, 0.28f}, n);
        // Centres lie at least 0.2 inside their cell, so a pebble of radius 0.18 is never cut by a
        // neighbour.
        if (pebble.distance < 0.18f && pebble.id > 0.6f) {
            c = mix3(c, {0.62f, 0.58f, 0.52f}, 0.7f);
        }
        return opaque(c);
    });
}

TextureImage wood() {
    return paint(kSize, kSize, [](glm::vec2 uv) {
        // Planks along u, four across v, each with its own shade and a grain of stretched noise.
        float plank = std::floor(uv.y * 4.0f);
        float within = uv.y * 4.0f - plank;
        // Each plank has its own grain seed, 51 to 54, so the grain breaks at the borders that the
        // seam darkens.
        float grain =
            tiledFbm({uv.x * 2.0f, uv.y * 32.0f}, 2, 3, 51u + static_cast<std::uint32_t>(plank));
        float rings = 0.5f + 0.5f * std::sin((uv.y * 40.0f + grain * 6.0f) * 3.14159f);
        float shade = 0.85f + 0.15f * hash01(static_cast<int>(plank), 0, 52u);
        glm::vec3 c =
            mix3({0.45f, 0.29f, 0.15f}, {0.62f, 0.43f, 0.24f}, rings * 0.6f + grain * 0.4f);
        // A plank is 32 texels tall, so within is 0.016 on its first row and 0.047 on its second:
        // one row each side of a border darkens.
        float seam = within < 0.04f || within > 0.96f ? 0.55f : 1.0f;
        return opaque(c * shade * seam);
    });
}

TextureImage thatch() {
    return paint(kSize, kSize, [](glm::vec2 uv) {
        // Rows of straw bundles hanging downwards, each row's lower edge darker.
        float row = uv.y * 6.0f;
        float within = row - std::floor(row);
        float straw = tiledNoise({uv.x * 64.0f, row * 0.5f}, 64, 61u);
        glm::vec3 c = mix3({0.60f, 0.48f, 0.25f}, {0.85f, 0.72f, 0.42f}, straw);
        return opaque(c * (1.0f - 0.35f * within * within));
    });
}

TextureImage leaves() {
    return paint(kSize, kSize, [](glm::vec2 uv) {
        CellHit leaf = tiledCells(uv * 10.0f, 10, 71u);
        glm::vec3 c = mix3({0.10f, 0.35f, 0.10f}, {0.30f, 0.60f, 0.20f}, leaf.id);
        // Brightness climbs from 0.6 on the border between two leaves to full once edge reaches
        // 1/6.
        float vein = std::clamp(leaf.edge * 6.0f, 0.0f, 1.0f);
        return opaque(c * (0.6f + 0.4f * vein));
    });
}

TextureImage rock() {
    return paint(kSize, kSize, [](glm::vec2 uv) {
        float n = tiledFbm(uv * 4.0f, 4, 5, 81u);
        CellHit crack = tiledCells(uv * 5.0f, 5, 82u);
        glm::vec3 c = mix3({0.38f, 0.37f, 0.35f}, {0.62f, 0.60f, 0.57f}, n);
        float edge = std::clamp(crack.edge * 10.0f, 0.0f, 1.0f);
        return opaque(c * (0.7f + 0.3f * edge));
    });
}

}  // namespace engine::texturegen
