#pragma once

#include <cstdint>
#include <glm/glm.hpp>

// Noise and shape helpers for the textures our code paints. Every function is pure: the same
// arguments give the same texels on every machine, so the textures never need to be shipped.
namespace engine::texturegen {

// A hash of a lattice point to 0..1.
float hash01(int x, int y, std::uint32_t seed);

// Smooth value noise that repeats every `period` units in x and y, so the texture tiles.
float tiledNoise(glm::vec2 p, int period, std::uint32_t seed);

// Several octaves of tiledNoise, 0..1; `period` is the coarsest octave's.
float tiledFbm(glm::vec2 p, int period, int octaves, std::uint32_t seed);

// Distance from p to the nearest of the jittered cell centres of a tiling grid, and that cell's
// hash; for scales, pebbles and spots.
struct CellHit {
    float distance;
    float edge;  // distance to the cell border (second nearest minus nearest)
    float id;    // 0..1 per cell
};
CellHit tiledCells(glm::vec2 p, int period, std::uint32_t seed);

// Anti-aliased coverage of a signed distance (negative inside) for a pixel of size `pixel`.
float coverage(float signedDistance, float pixel);

glm::vec3 mix3(glm::vec3 a, glm::vec3 b, float t);

}  // namespace engine::texturegen
