/*
 * Finds a texture for a name on first request and keeps the result, found or not, for the cache's
 * lifetime. Prepainted pixels come first, then generated ones, then a PNG file; the first source
 * that answers wins. Names that fail all three queue up until takeMissing() collects them.
 */
#include "platform/window/TextureCache.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/engine/render/ProceduralTextures.hpp"

namespace window {
namespace {

constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};

struct StbImageDeleter {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

TextureCache::TextureCache(const GlFunctions& gl, std::filesystem::path assetDir,
                           std::shared_ptr<engine::PrepaintedTextures> prepainted)
    : gl_(gl),
      assetDir_(std::move(assetDir)),
      prepainted_(std::move(prepainted)),
      white_(gl, 1, 1, kWhite, {}) {}

const TextureCache::Entry& TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        // Stored even without a texture, so a missing file is looked for once. References to
        // unordered_map elements survive rehashing, so entries handed out earlier stay valid.
        it = textures_.emplace(name, load(name)).first;
        if (!it->second.texture) {
            newlyMissing_.push_back(name);
        }
    }
    return it->second;
}

std::vector<std::string> TextureCache::takeMissing() {
    std::vector<std::string> missing;
    // The swap leaves the member empty, so each name is handed over once.
    missing.swap(newlyMissing_);
    return missing;
}

TextureCache::Entry TextureCache::load(const std::string& name) const {
    using engine::ProceduralTextures;
    Entry entry;
    std::optional<engine::TextureImage> painted =
        prepainted_ ? prepainted_->take(name) : std::nullopt;
    if (!painted) {
        painted = ProceduralTextures::generate(name);
    }
    if (painted) {
        // Sprites get neither repeat nor mipmaps; other painted textures get both.
        bool sprite = ProceduralTextures::isSprite(name);
        entry.texture =
            std::make_unique<GlTexture>(gl_, painted->width, painted->height, painted->rgba.data(),
                                        TextureOptions{.repeat = !sprite, .mipmaps = !sprite});
        entry.worldTiled = ProceduralTextures::isSurface(name);
        // Matches the whole name in any case: "Water" drifts, "water2" does not. The cast is
        // needed because tolower is undefined for negative char values.
        entry.drifts = std::ranges::equal(name, std::string_view("water"), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
        entry.sliceBorder = ProceduralTextures::sliceBorder(name);
        return entry;
    }
    // A texture from a file keeps the Entry defaults: not tiled by world position, no drift, no
    // slice border.
    entry.texture = loadFile(name);
    return entry;
}

std::unique_ptr<GlTexture> TextureCache::loadFile(const std::string& name) const {
    // Only plain names: a name from a scene never walks out of the textures folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with('.')) {
        return nullptr;
    }
    std::filesystem::path file = assetDir_ / "textures" / (name + ".png");
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image convert every file to RGBA; `channels` only receives
    // the file's own count. The deleter frees the pixels once the texture has been made.
    std::unique_ptr<unsigned char, StbImageDeleter> pixels(
        stbi_load(file.string().c_str(), &w, &h, &channels, 4));
    if (!pixels) {
        return nullptr;
    }
    return std::make_unique<GlTexture>(gl_, w, h, pixels.get(),
                                       TextureOptions{.repeat = true, .mipmaps = true});
}

}  // namespace window
