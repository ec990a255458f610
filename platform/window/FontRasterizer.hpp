#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/render/TextureImage.hpp"

typedef struct _TTF_Font TTF_Font;

namespace window {

// Renders UI text with SDL_ttf from one TrueType font, white on transparent so the element's
// colour tints it.
class FontRasterizer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error when SDL_ttf cannot start; a missing font file is found out at
    // the first render (available() tells).
    explicit FontRasterizer(std::filesystem::path fontFile = kDefaultFont);
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;
    ~FontRasterizer();

    bool available();
    // The text at `pixelSize`, broken into lines no wider than `wrapWidth` pixels (0: one line
    // per newline only). An empty image when the text is empty or the font unusable.
    engine::TextureImage render(const std::string& text, int pixelSize, int wrapWidth);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    TTF_Font* font(int pixelSize);

    std::filesystem::path file_;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

}  // namespace window
