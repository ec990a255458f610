/*
 * Turns strings into RGBA images through SDL_ttf, opening the font once per pixel size and keeping
 * it in fonts_. render asks font for the size, lets SDL_ttf draw the text, converts the surface to
 * a fixed byte order and copies it out; a failed SDL step on the way ends in an empty image.
 */
#include "platform/window/FontRasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace window {
namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

void FontRasterizer::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontRasterizer::FontRasterizer(std::filesystem::path fontFile) : file_(std::move(fontFile)) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
}

FontRasterizer::~FontRasterizer() {
    // The fonts must be closed before TTF_Quit; left to the member's own destruction, they would
    // be closed after it.
    fonts_.clear();
    TTF_Quit();
}

bool FontRasterizer::available() {
    return font(24) != nullptr;
}

TTF_Font* FontRasterizer::font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = fonts_.find(pixelSize);
    if (it == fonts_.end()) {
        // A failed open is stored as null too, so the file is not tried again for that size. Sizes
        // are clamped before the lookup: 1 and 4 share one entry.
        it = fonts_.emplace(pixelSize, TTF_OpenFont(file_.string().c_str(), pixelSize)).first;
    }
    return it->second.get();
}

engine::TextureImage FontRasterizer::render(const std::string& text, int pixelSize, int wrapWidth) {
    TTF_Font* f = text.empty() ? nullptr : font(pixelSize);
    if (f == nullptr) {
        return {};
    }
    const SDL_Color white{255, 255, 255, 255};
    std::unique_ptr<SDL_Surface, SurfaceFreer> rendered(TTF_RenderUTF8_Blended_Wrapped(
        f, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth))));
    if (!rendered) {
        return {};
    }
    std::unique_ptr<SDL_Surface, SurfaceFreer> rgba(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        return {};
    }
    engine::TextureImage image(rgba->w, rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may exceed width * 4 through padding, while
        // the image's rows are packed.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace window
