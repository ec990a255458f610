#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/render/PrepaintedTextures.hpp"
#include "platform/window/GlFunctions.hpp"
#include "platform/window/GlTexture.hpp"

namespace window {

// Textures by resource name, made once: the ones our code paints (ProceduralTextures) and, for
// other names, "<assets>/textures/<name>.png". A name that is neither is remembered as missing
// (the renderer draws plain colour) and reported once.
class TextureCache {
public:
    // A texture with what the renderers need to know about drawing it, looked up once per name
    // rather than on every draw.
    struct Entry {
        std::unique_ptr<GlTexture> texture;  // null: there is no texture of this name
        bool worldTiled = false;             // a surface, tiled by world position
        bool drifts = false;                 // water, whose texture flows slowly
        int sliceBorder = 0;                 // texels of a sprite's edge that keep their size
    };

    // Painted textures are taken from `prepainted` where it has them (it may be null).
    TextureCache(const GlFunctions& gl, std::filesystem::path assetDir,
                 std::shared_ptr<engine::PrepaintedTextures> prepainted = nullptr);

    const Entry& get(const std::string& name);
    // A 1x1 white texture for untextured draws.
    const GlTexture& white() const { return white_; }
    // Names asked for that have no texture, each once; the renderer logs them.
    std::vector<std::string> takeMissing();

private:
    Entry load(const std::string& name) const;
    std::unique_ptr<GlTexture> loadFile(const std::string& name) const;

    const GlFunctions& gl_;
    std::filesystem::path assetDir_;
    std::shared_ptr<engine::PrepaintedTextures> prepainted_;
    GlTexture white_;
    std::unordered_map<std::string, Entry> textures_;
    std::vector<std::string> newlyMissing_;
};

}  // namespace window
