/*
 * Renders each distinct string once and hands out its texture until newer strings push it out. A
 * list holds the entries in order of use and a hash map points into it, so both must change
 * together. A returned pointer is good only until a later get() evicts its entry.
 */
#include "platform/window/TextCache.hpp"

#include <functional>

namespace window {

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h ^= std::hash<int>{}(k.pixelSize) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(k.wrapWidth) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

// At least one entry, since with a capacity of 0 get() would evict from an empty list.
TextCache::TextCache(const GlFunctions& gl, FontRasterizer& fonts, std::size_t capacity)
    : gl_(gl), fonts_(fonts), capacity_(capacity < 1 ? 1 : capacity) {}

const GlTexture* TextCache::get(std::string_view text, int pixelSize, int wrapWidth) {
    if (text.empty()) {
        return nullptr;
    }
    if (auto it = entries_.find(KeyView{text, pixelSize, wrapWidth}); it != entries_.end()) {
        // Splicing relinks the node without moving it, so the iterator in the map stays valid.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->texture.get();
    }
    if (entries_.size() >= capacity_) {
        // The map entry goes first, because its key is read from the list node.
        entries_.erase(order_.back().key);
        order_.pop_back();
    }
    engine::TextureImage image = fonts_.render(std::string(text), pixelSize, wrapWidth);
    std::unique_ptr<GlTexture> texture;
    // A failed rendering is stored too, with a null texture, so it is not tried again while
    // cached.
    if (image.width > 0 && image.height > 0) {
        texture = std::make_unique<GlTexture>(gl_, image.width, image.height, image.rgba.data(),
                                              TextureOptions{});
    }
    order_.push_front({Key{std::string(text), pixelSize, wrapWidth}, std::move(texture)});
    entries_.emplace(order_.front().key, order_.begin());
    return order_.front().texture.get();
}

}  // namespace window
