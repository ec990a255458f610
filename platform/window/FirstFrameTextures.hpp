#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"

namespace window {

// The textures a scene's first frame is about to draw, each named once: those of its shown
// meshes and the sky's clouds when a camera shows the sky, in the order the scene holds them,
// then the images of its shown canvases. A texture it misses is painted when first drawn.
std::vector<std::string> firstFrameTextures(const engine::Engine& engine);

}  // namespace window
