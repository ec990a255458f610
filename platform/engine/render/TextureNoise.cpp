/*
 * Builds repeating patterns from one integer hash. The noise and cell functions wrap lattice
 * coordinates before hashing them, so opposite edges of a period see the same values; tiledFbm
 * layers the noise, while coverage and mix3 turn numbers into alpha and colour.
 */
#include "platform/engine/render/TextureNoise.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::texturegen {
namespace {

int wrap(int v, int period) {
    // The remainder takes the sign of v, so wrap(-1, 4) first gets -1 and then returns 3. The
    // period must be positive.
    int m = v % period;
    return m < 0 ? m + period : m;
}

float smooth(float t) {
    // The slope is zero at 0 and 1, which hides creases where neighbouring lattice cells meet.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // A float holds 24-bit integers exactly, and dividing by the largest one includes both 0 and 1
    // in the range.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float tiledNoise(glm::vec2 p, int period, std::uint32_t seed) {
    glm::vec2 cell = glm::floor(p);
    glm::vec2 f = p - cell;
    int x0 = static_cast<int>(cell.x);
    int y0 = static_cast<int>(cell.y);
    auto corner = [&](int dx, int dy) {
        return hash01(wrap(x0 + dx, period), wrap(y0 + dy, period), seed);
    };
    float sx = smooth(f.x);
    float sy = smooth(f.y);
    float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

float tiledFbm(glm::vec2 p, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += tiledNoise(p, period, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
        total += weight;
        p *= 2.0f;
        // The period doubles with the position, so each finer octave still repeats over the same
        // stretch of texture.
        period *= 2;
        weight *= 0.5f;
    }
    // Dividing by the weights used, 0.875 for three octaves, keeps the range 0..1; octaves must be
    // at least 1.
    return sum / total;
}

CellHit tiledCells(glm::vec2 p, int period, std::uint32_t seed) {
    glm::vec2 cell = glm::floor(p);
    float best = std::numeric_limits<float>::max();
    float second = best;
    float id = 0.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = static_cast<int>(cell.x) + dx;
            int cy = static_cast<int>(cell.y) + dy;
            int wx = wrap(cx, period);
            int wy = wrap(cy, period);
            // The position uses the unwrapped cell and the hash the wrapped one, so distances stay
            // right across the tile's edge while the jitter repeats.
            glm::vec2 centre{static_cast<float>(cx) + 0.2f + 0.6f * hash01(wx, wy, seed),
                             static_cast<float>(cy) + 0.2f + 0.6f * hash01(wx, wy, seed + 7u)};
            float d = glm::length(p - centre);
            if (d < best) {
                second = best;
                best = d;
                id = hash01(wx, wy, seed + 13u);
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {best, second - best, id};
}

float coverage(float signedDistance, float pixel) {
    // The border itself gives 0.5, half a pixel inside gives 1 and half a pixel outside gives 0.
    return std::clamp(0.5f - signedDistance / pixel, 0.0f, 1.0f);
}

glm::vec3 mix3(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace engine::texturegen
