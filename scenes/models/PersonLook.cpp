/*
 * Turns a seed into shirt, trouser and skin colours from fixed palettes. It keeps no state, so a
 * seed gives the same look each time. The shirt index comes from the seed itself, the other two
 * from its hash.
 */
#include "scenes/models/PersonLook.hpp"

#include <array>

namespace models {
namespace {

constexpr std::array<glm::vec4, 8> kShirts{
    glm::vec4(0.9f, 0.3f, 0.3f, 1.0f),    glm::vec4(0.2f, 0.5f, 0.9f, 1.0f),
    glm::vec4(0.95f, 0.8f, 0.2f, 1.0f),   glm::vec4(0.3f, 0.8f, 0.4f, 1.0f),
    glm::vec4(0.8f, 0.4f, 0.8f, 1.0f),    glm::vec4(1.0f, 0.6f, 0.2f, 1.0f),
    glm::vec4(0.95f, 0.95f, 0.92f, 1.0f), glm::vec4(0.2f, 0.75f, 0.8f, 1.0f)};
constexpr std::array<glm::vec4, 4> kTrousers{
    glm::vec4(0.2f, 0.25f, 0.45f, 1.0f), glm::vec4(0.15f, 0.15f, 0.15f, 1.0f),
    glm::vec4(0.55f, 0.45f, 0.3f, 1.0f), glm::vec4(0.85f, 0.85f, 0.8f, 1.0f)};
constexpr std::array<glm::vec4, 4> kSkins{
    glm::vec4(0.96f, 0.8f, 0.66f, 1.0f), glm::vec4(0.87f, 0.7f, 0.55f, 1.0f),
    glm::vec4(0.65f, 0.47f, 0.33f, 1.0f), glm::vec4(0.42f, 0.29f, 0.2f, 1.0f)};
// Spreads neighbouring seeds over the palettes (an integer hash).
std::uint32_t mix(std::uint32_t x) {
    // Each step is reversible (xor-shifts, and multiplications by odd numbers modulo 2^32), so
    // different seeds keep different hashes. Zero stays zero.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

PersonLook PersonLook::fromSeed(std::uint32_t seed) {
    const std::uint32_t h = mix(seed);
    PersonLook look;
    // The shirt follows the seed directly, so consecutive seeds never share a shirt colour.
    look.shirt = kShirts[seed % kShirts.size()];
    // With four entries the remainder keeps two bits: bits 4 and 5 pick the trousers, bits 8 and 9
    // the skin, so the two choices don't move in step.
    look.trousers = kTrousers[(h >> 4) % kTrousers.size()];
    look.skin = kSkins[(h >> 8) % kSkins.size()];
    return look;
}

PersonLook PersonLook::wearing(glm::vec4 shirtColor) const {
    PersonLook look = *this;
    look.shirt = shirtColor;
    return look;
}

}  // namespace models
