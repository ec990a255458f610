#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/window/GlFunctions.hpp"
#include "platform/window/GlTexture.hpp"
#include "platform/window/GlVertexArray.hpp"

namespace window {

// Gathers textured, tinted quads in the order they are drawn and hands each run of quads that
// share a texture to the driver as one draw. A HUD is mostly nine-piece sprites and texts with
// their shadows, and a software rasteriser pays for every draw on the game's own thread: one
// draw a run instead of one a quad.
class QuadBatch {
public:
    struct Corner {
        glm::vec2 position;
        glm::vec2 uv;
    };
    using Corners = std::array<Corner, 4>;  // round the quad, either way

    explicit QuadBatch(const GlFunctions& gl);
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Queues a quad; a quad with another texture first draws what is queued.
    void add(const GlTexture& texture, const Corners& corners, glm::vec4 color);
    // Draws what is queued with the program in use (position, uv and colour at locations 0, 1,
    // 2). Needed before a queued texture changes or goes away, and at the end of the frame.
    void flush();
    int drawsSinceReset() const { return draws_; }
    void resetCount() { draws_ = 0; }

private:
    void growIndices(std::size_t quads);

    const GlFunctions& gl_;
    GlVertexArray arrays_;
    std::size_t indexedQuads_ = 0;  // quads the index buffer covers
    const GlTexture* texture_ = nullptr;
    std::vector<float> vertices_;
    int draws_ = 0;
};

}  // namespace window
