#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/window/FontRasterizer.hpp"
#include "platform/window/GlTexture.hpp"

namespace window {

// Textures of rendered strings by text, size and wrap width. A counter or a timer makes a new
// string every second, so the cache keeps only the most recently drawn `capacity` strings.
class TextCache {
public:
    static constexpr std::size_t kDefaultCapacity = 256;

    TextCache(const GlFunctions& gl, FontRasterizer& fonts,
              std::size_t capacity = kDefaultCapacity);

    // Null for an empty text or when the font cannot render it.
    const GlTexture* get(std::string_view text, int pixelSize, int wrapWidth);
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int pixelSize;
        int wrapWidth;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        int wrapWidth;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.pixelSize, k.wrapWidth});
        }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.text, k.pixelSize, k.wrapWidth}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = view(a);
            KeyView y = view(b);
            return x.text == y.text && x.pixelSize == y.pixelSize && x.wrapWidth == y.wrapWidth;
        }
    };
    struct Entry {
        Key key;
        std::unique_ptr<GlTexture> texture;  // null: nothing to draw
    };
    using Order = std::list<Entry>;  // most recently used first

    const GlFunctions& gl_;
    FontRasterizer& fonts_;
    std::size_t capacity_;
    Order order_;
    std::unordered_map<Key, Order::iterator, Hash, Equal> entries_;
};

}  // namespace window
