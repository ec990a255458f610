#include "platform/window/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/Object.hpp"
#include "platform/minimap/MapMarker.hpp"

namespace window {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;  // canvas units
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvas;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

constexpr float kDisabledShade = 0.6f;
constexpr float kShadowAlpha = 0.45f;
constexpr std::size_t kRawImagesBeforePrune = 16;
constexpr int kMapViewTexels = 160;
constexpr float kMapBorder = 0.035f;
constexpr float kMapTurnCosine = 0.99997f;  // about 0.45 degrees

}  // namespace

UiRenderer::UiRenderer(const GlFunctions& gl, TextureCache& textures, FontRasterizer& fonts)
    : gl_(gl),
      textures_(textures),
      texts_(gl, fonts),
      program_(gl, kVertexShader, kFragmentShader),
      quads_(gl) {
    u_ = {program_.uniform("uCanvas"), program_.uniform("uTexture")};
}

void UiRenderer::prepare(const engine::Engine& engine, glm::ivec2 drawable) {
    drawable_ = drawable;
    layout_.collect(engine, UiLayout::canvasSize(drawable), items_);
}

void UiRenderer::draw() {
    quads_.resetCount();
    if (items_.empty()) {
        return;
    }
    const glm::vec2 canvas = UiLayout::canvasSize(drawable_);
    program_.use();
    gl_.glUniform2f(u_.canvas, canvas.x, canvas.y);
    gl_.glUniform1i(u_.texture, 0);
    gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glEnable(GL_BLEND);
    gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const minimap::MiniMap* lastMap = nullptr;
    for (const UiItem& item : items_) {
        if (auto* image = dynamic_cast<const engine::Image*>(item.element)) {
            drawImage(*image, item.box);
        } else if (auto* button = dynamic_cast<const engine::Button*>(item.element)) {
            drawButton(*button, item.box);
        } else if (auto* text = dynamic_cast<const engine::Text*>(item.element)) {
            drawText(*text, item.box);
        }
        if (const minimap::MiniMap* map = mapOf(item.element->object());
            map != nullptr && map != lastMap) {
            lastMap = map;  // once per map, over its first picture
            drawMap(*map, item.box);
        }
    }
    quads_.flush();
    if (rawImages_.size() > kRawImagesBeforePrune) {
        pruneRawImages();
    }
}

void UiRenderer::drawImage(const engine::Image& image, const UiBox& box) {
    const GlTexture* texture = rawTexture(image);
    if (texture == nullptr && !image.sprite.empty()) {
        const TextureCache::Entry& named = textures_.get(image.sprite);
        if (named.texture && image.fill == engine::ImageFill::Simple) {
            sprite(*named.texture, named.sliceBorder, box, image.color);
            return;
        }
        texture = named.texture.get();
    }
    UiBox shown = box;
    UvRect uv;
    if (image.fill == engine::ImageFill::Horizontal) {
        float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (fill <= 0.0f) {
            return;
        }
        shown.max.x = box.min.x + box.size().x * fill;
        uv.u1 = fill;
    }
    quad(texture != nullptr ? *texture : textures_.white(), shown, image.color, uv);
}

void UiRenderer::drawButton(const engine::Button& button, const UiBox& box) {
    if (button.object().getComponent<engine::Image>() != nullptr) {
        return;  // the image is the button's face
    }
    engine::Color c = button.color;
    if (!button.interactable) {
        c.r *= kDisabledShade;
        c.g *= kDisabledShade;
        c.b *= kDisabledShade;
    }
    static const std::string kFace = "RoundedRect";
    const TextureCache::Entry& face = textures_.get(kFace);
    if (face.texture) {
        sprite(*face.texture, face.sliceBorder, box, c);
    } else {
        quad(textures_.white(), box, c, {});
    }
}

void UiRenderer::drawText(const engine::Text& text, const UiBox& box) {
    if (text.text.empty()) {
        return;
    }
    float unitsPerPixel = UiLayout::unitsPerPixel(drawable_);
    int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize) / unitsPerPixel));
    int wrap = static_cast<int>(std::lround(box.size().x / unitsPerPixel));
    quads_.flush();  // the cache may drop a text whose quads are still queued
    const GlTexture* texture = texts_.get(text.text, pixelSize, std::max(wrap, 1));
    if (texture == nullptr) {
        return;
    }
    glm::vec2 size = glm::vec2(texture->width(), texture->height()) * unitsPerPixel;
    float x = box.min.x;
    if (text.align == engine::TextAlign::Center) {
        x += (box.size().x - size.x) * 0.5f;
    } else if (text.align == engine::TextAlign::Right) {
        x = box.max.x - size.x;
    }
    float y = box.min.y + (box.size().y - size.y) * 0.5f;
    // Whole pixels keep the glyphs sharp.
    glm::vec2 origin = glm::round(glm::vec2(x, y) / unitsPerPixel) * unitsPerPixel;
    // A soft dark shadow keeps light text readable over sand, sky and white panels alike.
    glm::vec2 drop = glm::vec2(1.0f, -1.0f) *
                     std::max(1.0f, std::round(static_cast<float>(pixelSize) / 16.0f)) *
                     unitsPerPixel;
    quad(*texture, {origin + drop, origin + drop + size},
         {0.0f, 0.0f, 0.0f, text.color.a * kShadowAlpha}, {});
    quad(*texture, {origin, origin + size}, text.color, {});
}

const minimap::MiniMap* UiRenderer::mapOf(const engine::Object& object) {
    if (auto* map = object.getComponent<minimap::MiniMap>()) {
        return map;
    }
    // A map object without a picture of its own shows its markers over its first child's.
    const engine::Transform* parent = object.transform().parent();
    if (parent == nullptr || parent->object().getComponent<engine::UiElement>() != nullptr) {
        return nullptr;
    }
    return parent->object().getComponent<minimap::MiniMap>();
}

void UiRenderer::drawMap(const minimap::MiniMap& map, const UiBox& frame) {
    // Inside the map's picture, so that it shows round the ground as a border.
    const float border = std::min(frame.size().x, frame.size().y) * kMapBorder;
    const UiBox box{frame.min + border, frame.max - border};
    if (mapViewStale(map)) {
        quads_.flush();  // queued quads may show the old view
        map.paintView(kMapViewTexels, mapView_);
        if (!mapView_.empty() && !mapTexture_) {
            mapTexture_ = std::make_unique<GlTexture>(gl_, kMapViewTexels, kMapViewTexels,
                                                      mapView_.data(), TextureOptions{});
        } else if (!mapView_.empty()) {
            mapTexture_->replace(mapView_.data());
        }
    }
    if (!mapView_.empty()) {
        quad(*mapTexture_, box, {}, {});
    }
    static const std::string kDefaultIcon = "Marker";
    static const std::string kArrow = "Arrow";
    const glm::vec2 half = box.size() * 0.5f;
    const glm::vec2 centre = box.min + half;
    const float size = std::clamp(std::min(box.size().x, box.size().y) * 0.08f, 6.0f, 24.0f);
    const TextureCache::Entry& arrow = textures_.get(kArrow);
    const GlTexture& arrowTexture = arrow.texture ? *arrow.texture : textures_.white();
    map.collectPlacements(placements_);
    // The markers inside the circle first, then the arrows on its rim: each kind is then one run
    // of quads with one texture, however the prey are mixed.
    for (const bool rim : {false, true}) {
        for (const minimap::MiniMap::Placement& placed : placements_) {
            if (placed.outOfRange != rim) {
                continue;
            }
            const minimap::MapMarker& marker = *placed.marker;
            const engine::Color c{marker.color.r, marker.color.g, marker.color.b, marker.color.a};
            const glm::vec2 p = centre + placed.at * half;
            if (rim) {
                // The arrow is painted pointing up; turn it to point at the prey.
                const float turn =
                    std::atan2(placed.direction.y, placed.direction.x) - glm::half_pi<float>();
                spunQuad(arrowTexture, {p - size * 0.6f, p + size * 0.6f}, c, turn);
                continue;
            }
            const TextureCache::Entry* icon =
                marker.icon.empty() ? nullptr : &textures_.get(marker.icon);
            if (icon == nullptr || !icon->texture) {
                icon = &textures_.get(kDefaultIcon);
            }
            quad(icon->texture ? *icon->texture : textures_.white(),
                 {p - size * 0.5f, p + size * 0.5f}, c, {});
        }
    }
    // The predator in the middle, facing where the map's up is when it turns with it.
    if (map.center) {
        spunQuad(arrowTexture, {centre - size * 0.7f, centre + size * 0.7f}, {}, 0.0f);
    }
}

bool UiRenderer::mapViewStale(const minimap::MiniMap& map) {
    const engine::Object* centre = map.center.get();
    MapViewKey key{map.picture, map.showing(), glm::vec3(0.0f), glm::vec3(0.0f), map.range};
    if (centre != nullptr) {
        key.position = centre->transform().position();
        key.forward = centre->transform().forward();
    }
    // Redrawn once the ground under it has moved by half a texel or turned by a fraction of a
    // degree: a predator standing still costs nothing, a running one a repaint every few frames.
    const float halfTexel = map.range / static_cast<float>(kMapViewTexels);
    // Compared by owner, so a picture replaced by another (or by none) is never taken for the old.
    const bool samePicture = !mapViewKey_.picture.owner_before(map.picture) &&
                             !map.picture.owner_before(mapViewKey_.picture);
    const bool same = samePicture && key.showing == mapViewKey_.showing &&
                      key.range == mapViewKey_.range &&
                      glm::length(key.position - mapViewKey_.position) < halfTexel &&
                      glm::dot(key.forward, mapViewKey_.forward) > kMapTurnCosine;
    if (!same) {
        mapViewKey_ = key;
    }
    return !same;
}

void UiRenderer::spunQuad(const GlTexture& texture, const UiBox& box, const engine::Color& color,
                          float radians) {
    const glm::vec2 middle = (box.min + box.max) * 0.5f;
    const glm::vec2 half = box.size() * 0.5f;
    const glm::vec2 turn(std::cos(radians), std::sin(radians));
    auto at = [&](glm::vec2 local) {
        return middle +
               glm::vec2(turn.x * local.x - turn.y * local.y, turn.y * local.x + turn.x * local.y);
    };
    quads_.add(texture,
               {{{at({-half.x, -half.y}), {0.0f, 1.0f}},
                 {at({half.x, -half.y}), {1.0f, 1.0f}},
                 {at({half.x, half.y}), {1.0f, 0.0f}},
                 {at({-half.x, half.y}), {0.0f, 0.0f}}}},
               {color.r, color.g, color.b, color.a});
}

// Canvas y grows upwards and texture v downwards: the box's bottom edge takes v1.
void UiRenderer::quad(const GlTexture& texture, const UiBox& box, const engine::Color& color,
                      UvRect uv) {
    quads_.add(texture,
               {{{box.min, {uv.u0, uv.v1}},
                 {{box.max.x, box.min.y}, {uv.u1, uv.v1}},
                 {box.max, {uv.u1, uv.v0}},
                 {{box.min.x, box.max.y}, {uv.u0, uv.v0}}}},
               {color.r, color.g, color.b, color.a});
}

void UiRenderer::sprite(const GlTexture& texture, int border, const UiBox& box,
                        const engine::Color& color) {
    float edge = std::min({static_cast<float>(border), box.size().x * 0.5f, box.size().y * 0.5f});
    if (border <= 0 || edge <= 0.0f) {
        quad(texture, box, color, {});
        return;
    }
    // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
    const float xs[4] = {box.min.x, box.min.x + edge, box.max.x - edge, box.max.x};
    const float ys[4] = {box.min.y, box.min.y + edge, box.max.y - edge, box.max.y};
    const float bu = static_cast<float>(border) / static_cast<float>(texture.width());
    const float bv = static_cast<float>(border) / static_cast<float>(texture.height());
    const float us[4] = {0.0f, bu, 1.0f - bu, 1.0f};
    const float vs[4] = {1.0f, 1.0f - bv, bv, 0.0f};  // from the bottom up; v = 0 is the top row
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            quad(texture, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, color,
                 {us[i], vs[j + 1], us[i + 1], vs[j]});
        }
    }
}

const GlTexture* UiRenderer::rawTexture(const engine::Image& image) {
    std::size_t expected = static_cast<std::size_t>(std::max(image.pixelWidth, 0)) *
                           static_cast<std::size_t>(std::max(image.pixelHeight, 0)) * 4;
    if (image.pixels.empty() || expected == 0 || image.pixels.size() != expected) {
        return nullptr;  // no picture, or one whose size does not match its pixels
    }
    RawImage& raw = rawImages_[&image];
    auto owner = raw.owner.lock();
    bool same = raw.texture && owner && owner->alive && owner == image.object().lifetime() &&
                raw.data == image.pixels.data() && raw.size == image.pixels.size() &&
                raw.width == image.pixelWidth && raw.height == image.pixelHeight;
    if (!same) {
        quads_.flush();  // the old picture may be queued
        raw = {image.object().lifetime(),
               image.pixels.data(),
               image.pixels.size(),
               image.pixelWidth,
               image.pixelHeight,
               std::make_unique<GlTexture>(gl_, image.pixelWidth, image.pixelHeight,
                                           image.pixels.data(), TextureOptions{})};
    }
    return raw.texture.get();
}

void UiRenderer::pruneRawImages() {
    std::erase_if(rawImages_, [](const auto& entry) {
        auto owner = entry.second.owner.lock();
        return !owner || !owner->alive;
    });
}

}  // namespace window
