#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/TextureImage.hpp"

namespace engine {

// The textures and sprites the game paints in code instead of shipping image files. Names are
// matched without regard to case ("Sand" and "sand" are the same texture):
//   surfaces: Sand, Water, Grass, Dirt, Wood, Thatch, Leaves, Rock (they tile)
//   the predator's skins: SkinGreen, SkinDesert, SkinSwamp, SkinAlbino, SkinTiger, SkinNight
//   UI sprites: Button, Panel, RoundedRect, Circle, Ring, JoystickBase, JoystickKnob, Lock, Star,
//   StarEmpty, Coin, Pause, Close, Play, Jump, Attack, Run, Marker, Arrow, Heart, Prey, Vignette
class ProceduralTextures {
public:
    // The texture of that name, painted now; none for a name this game does not paint.
    static std::optional<TextureImage> generate(std::string_view name);
    static bool has(std::string_view name);
    // Ground and building surfaces: drawn tiled by world position, whatever the object's size.
    static bool isSurface(std::string_view name);
    // UI sprites: drawn once over their rectangle, clamped at the edges (surfaces and skins tile).
    static bool isSprite(std::string_view name);
    // For sprites with rounded corners (Button, Panel, RoundedRect): how many texels at each edge
    // keep their size when the sprite is stretched over a larger rectangle; 0 for the others.
    static int sliceBorder(std::string_view name);
    // Every name, in the order listed above.
    static std::vector<std::string> names();
    // The skins in the order the shop lists them.
    static std::vector<std::string> skinNames();
};

}  // namespace engine
