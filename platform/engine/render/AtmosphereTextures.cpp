// The textures of the world's atmosphere and its soft marks: the clouds the sky draws, the dark
// spot under an actor where there are no sun shadows, and the foam round a swimmer.
#include <cmath>

#include "platform/engine/render/TextureGenerators.hpp"
#include "platform/engine/render/TextureNoise.hpp"

namespace engine::texturegen {
namespace {

constexpr int kCloudSize = 256;
constexpr int kSpotSize = 64;
constexpr int kFoamSize = 128;

float radiusOf(glm::vec2 uv) {
    return glm::length(uv * 2.0f - 1.0f);
}

}  // namespace

TextureImage clouds() {
    return paint(kCloudSize, kCloudSize, [](glm::vec2 uv) {
        const float billows = tiledFbm(uv * 4.0f, 4, 5, 71u);
        const float cover = glm::smoothstep(0.48f, 0.72f, billows);
        return glm::vec4(1.0f, 1.0f, 1.0f, cover);
    });
}

TextureImage softSpot() {
    return paint(kSpotSize, kSpotSize, [](glm::vec2 uv) {
        // Dark across most of its width, softening only towards the rim.
        return glm::vec4(1.0f, 1.0f, 1.0f, 1.0f - glm::smoothstep(0.65f, 1.0f, radiusOf(uv)));
    });
}

TextureImage foam() {
    return paint(kFoamSize, kFoamSize, [](glm::vec2 uv) {
        const float r = radiusOf(uv);
        const float band = std::exp(-std::pow((r - 0.62f) / 0.2f, 2.0f));
        const float bubbles = tiledFbm(uv * 8.0f, 8, 3, 81u);
        const float a = band * glm::smoothstep(0.35f, 0.65f, bubbles) * (r < 1.0f ? 1.0f : 0.0f);
        return glm::vec4(1.0f, 1.0f, 1.0f, a);
    });
}

}  // namespace engine::texturegen
