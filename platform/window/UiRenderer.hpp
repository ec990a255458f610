#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "platform/window/FontRasterizer.hpp"
#include "platform/window/GlProgram.hpp"
#include "platform/window/QuadBatch.hpp"
#include "platform/window/TextCache.hpp"
#include "platform/window/TextureCache.hpp"
#include "platform/window/UiLayout.hpp"

namespace window {

// Draws the canvases over the scene, back to front as UiLayout orders them: images (a sprite, a
// horizontal fill, or raw pixels such as a downloaded promotion picture), buttons (a rounded
// rectangle in the button's colour, dimmed while not interactable, unless an image on the same
// object is the button's picture) and texts. A mini-map is drawn over the map's first picture
// (on the map's object, or on its first child when it has none): the ground around the predator,
// then each marker at its place in its colour, prey out of range as arrows on the rim, and the
// predator itself as an arrow in the middle.
class UiRenderer {
public:
    UiRenderer(const GlFunctions& gl, TextureCache& textures, FontRasterizer& fonts);

    // A frame in two halves, as SceneRenderer has them: prepare() lays the UI out without
    // drawing; draw() draws it.
    void prepare(const engine::Engine& engine, glm::ivec2 drawable);
    void draw();
    // Draws handed to the driver in the last frame (a run of quads with one texture is one).
    int drawnLastFrame() const { return quads_.drawsSinceReset(); }
    std::size_t cachedTexts() const { return texts_.size(); }

private:
    struct UvRect {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    struct RawImage {
        std::weak_ptr<engine::Lifetime> owner;
        const unsigned char* data;
        std::size_t size;
        int width;
        int height;
        std::unique_ptr<GlTexture> texture;
    };

    void drawImage(const engine::Image& image, const UiBox& box);
    void drawButton(const engine::Button& button, const UiBox& box);
    void drawText(const engine::Text& text, const UiBox& box);
    void drawMap(const minimap::MiniMap& map, const UiBox& frame);
    // Whether the map's ground must be painted again for where its centre stands now.
    bool mapViewStale(const minimap::MiniMap& map);
    // A quad turned by `radians` (counter-clockwise) about its middle.
    void spunQuad(const GlTexture& texture, const UiBox& box, const engine::Color& color,
                  float radians);
    static const minimap::MiniMap* mapOf(const engine::Object& object);
    // A sprite whose `border` texels at each edge keep their size (0: stretched whole).
    void sprite(const GlTexture& texture, int border, const UiBox& box, const engine::Color& color);
    void quad(const GlTexture& texture, const UiBox& box, const engine::Color& color, UvRect uv);
    const GlTexture* rawTexture(const engine::Image& image);
    void pruneRawImages();

    const GlFunctions& gl_;
    TextureCache& textures_;
    TextCache texts_;
    GlProgram program_;
    QuadBatch quads_;
    UiLayout layout_;
    std::vector<UiItem> items_;
    std::unordered_map<const engine::Image*, RawImage> rawImages_;
    // The mini-map's ground, painted into one texture when it has moved (the game has one map).
    std::vector<unsigned char> mapView_;
    std::unique_ptr<GlTexture> mapTexture_;
    std::vector<minimap::MiniMap::Placement> placements_;
    struct MapViewKey {
        std::weak_ptr<const minimap::MapPicture> picture;
        bool showing = false;
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f};
        float range = 0.0f;
    } mapViewKey_;
    glm::ivec2 drawable_{0};
    struct Uniforms {
        GLint canvas, texture;
    } u_{};
};

}  // namespace window
