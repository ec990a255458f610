#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/engine/render/TextureImage.hpp"

// The painters behind ProceduralTextures, one per named texture.
namespace engine::texturegen {

// Paints every texel from its position in 0..1 (u to the right, v downwards).
TextureImage paint(int width, int height, const std::function<glm::vec4(glm::vec2 uv)>& texel);

// Tiling ground and building surfaces.
TextureImage sand();
TextureImage water();
TextureImage grass();
TextureImage dirt();
TextureImage wood();
TextureImage thatch();
TextureImage leaves();
TextureImage rock();

// The predator's skins: rows of scutes (raised scales, paler in the middle) over a base colour,
// with markings on top; the pattern tiles so that any primitive's texture coordinates suit it.
struct SkinPattern {
    glm::vec3 base;
    glm::vec3 scute;
    glm::vec3 marking;
    enum class Marks { None, Spots, Stripes, Blotches } marks = Marks::None;
    std::uint32_t seed = 1;
};
TextureImage skin(const SkinPattern& pattern);

// UI sprites. The element's colour multiplies them: most are white shapes for it to colour; the
// button, the panel, stars, coins and the lock carry colours of their own.
TextureImage buttonBackground();
TextureImage panel();
TextureImage roundedRect();
TextureImage circle();
TextureImage ring();
TextureImage joystickBase();
TextureImage joystickKnob();
TextureImage lock();
TextureImage star(bool filled);
TextureImage coin();
TextureImage pauseIcon();
TextureImage closeIcon();
TextureImage volumeOnIcon();   // the menus' volume toggle: "on"
TextureImage volumeOffIcon();  // and "off"
TextureImage playIcon();
TextureImage jumpIcon();
TextureImage attackIcon();
TextureImage runIcon();
TextureImage rollIcon();
TextureImage marker();
// The HUD's own: the mini-map's arrows, the health label's heart, the prey counter's person and
// the frame of the hit flash.
TextureImage arrowIcon();
TextureImage heartIcon();
TextureImage preyIcon();
TextureImage vignette();

// The atmosphere: tiling clouds (white, cover in alpha), a soft round spot, a ring of foam.
TextureImage clouds();
TextureImage softSpot();
TextureImage foam();

}  // namespace engine::texturegen
