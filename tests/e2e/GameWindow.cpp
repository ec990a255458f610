#include "tests/e2e/GameWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/engine/Object.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/window/PngWriter.hpp"
#include "platform/window/UiLayout.hpp"
#include "scenes/Game.hpp"
#include "tests/support/SyntheticMouse.hpp"

namespace e2e {
namespace {

window::PlaySessionOptions sessionOptions() {
    window::PlaySessionOptions options;
    options.window = {.title = "Apex Hunt", .width = 1280, .height = 720, .vsync = false};
    options.look.assetDir = scenes::defaultAssetDir();
    // As a screenshot run: frame N shows the same moment on every machine.
    options.loop.fixedFrameTime = true;
    options.loop.pauseWhenInactive = false;
    return options;
}

std::unique_ptr<engine::Engine> makeWindowedGame(const std::filesystem::path& dataDir) {
    scenes::GameOptions options;
    options.dataDir = dataDir;
    options.headless = false;
    return scenes::makeGame(options);
}

}  // namespace

GameWindow::GameWindow(const std::filesystem::path& dataDir)
    : game_(makeWindowedGame(dataDir)),
      session_(std::make_unique<window::PlaySession>(*game_, sessionOptions())) {}

void GameWindow::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (session_->loop().iterate()) {
            throw std::runtime_error("the game's loop ended");
        }
    }
}

window::FrameCapture GameWindow::capture() {
    session_->loop().captureNextFrame();
    frames(1);
    std::optional<window::FrameCapture> shot = session_->loop().takeCapture();
    if (!shot) {
        throw std::runtime_error("no frame was drawn");
    }
    return std::move(*shot);
}

window::FrameCapture GameWindow::redraw() {
    glm::ivec2 drawable = session_->window().drawableSize();
    session_->renderer().render(*game_, drawable);
    return {drawable, session_->renderer().readPixels(drawable)};
}

std::vector<std::pair<const engine::UiElement*, PixelBox>> GameWindow::shownElements() {
    glm::ivec2 drawable = session_->window().drawableSize();
    glm::vec2 canvas = window::UiLayout::canvasSize(drawable);
    float unitsPerPixel = window::UiLayout::unitsPerPixel(drawable);
    window::UiLayout layout;
    std::vector<window::UiItem> items;
    layout.collect(*game_, canvas, items);
    std::vector<std::pair<const engine::UiElement*, PixelBox>> shown;
    for (const window::UiItem& item : items) {
        // Canvas units count up from the bottom, pixels down from the top.
        glm::vec2 min{item.box.min.x, canvas.y - item.box.max.y};
        glm::vec2 max{item.box.max.x, canvas.y - item.box.min.y};
        shown.emplace_back(item.element, PixelBox{glm::ivec2(glm::round(min / unitsPerPixel)),
                                                  glm::ivec2(glm::round(max / unitsPerPixel))});
    }
    return shown;
}

std::optional<PixelBox> GameWindow::boxOf(std::string_view objectName) {
    for (const auto& [element, box] : shownElements()) {
        if (element->object().name() == objectName) {
            return box;
        }
    }
    return std::nullopt;
}

std::vector<ShownText> GameWindow::shownTexts() {
    const glm::ivec2 drawable = session_->window().drawableSize();
    const float unitsPerPixel = window::UiLayout::unitsPerPixel(drawable);
    const auto elements = shownElements();
    std::map<const engine::Object*, PixelBox> pictures;
    for (const auto& [element, box] : elements) {
        if (dynamic_cast<const engine::Text*>(element) == nullptr) {
            pictures.try_emplace(&element->object(), box);
        }
    }
    std::vector<ShownText> texts;
    for (const auto& [element, box] : elements) {
        const auto* t = dynamic_cast<const engine::Text*>(element);
        if (t == nullptr || t->text.empty()) {
            continue;
        }
        ShownText shown;
        shown.name = t->object().name();
        shown.text = t->text;
        shown.centre = box.centre();
        shown.fontPixels = static_cast<int>(static_cast<float>(t->fontSize) / unitsPerPixel);
        const int wrap = std::max(box.max.x - box.min.x, 1);
        const engine::TextureImage lines = fonts_.render(t->text, shown.fontPixels, wrap);
        int left = box.min.x;
        if (t->align == engine::TextAlign::Center) {
            left += (wrap - lines.width) / 2;
        } else if (t->align == engine::TextAlign::Right) {
            left = box.max.x - lines.width;
        }
        const int top = box.min.y + (box.max.y - box.min.y - lines.height) / 2;
        shown.ink = {{left, top}, {left + lines.width, top + lines.height}};
        shown.room = {{0, 0}, drawable};
        shown.roomName = "the screen";
        for (const engine::Transform* up = t->object().transform().parent(); up != nullptr;
             up = up->parent()) {
            if (auto it = pictures.find(&up->object());
                it != pictures.end() && shown.roomName == "the screen") {
                shown.room = it->second;
                shown.roomName = up->object().name();
            }
            shown.rootName = up->object().name();
        }
        texts.push_back(std::move(shown));
    }
    return texts;
}

bool GameWindow::click(std::string_view objectName) {
    std::optional<PixelBox> box = boxOf(objectName);
    if (!box) {
        return false;
    }
    mouseDown(box->centre());
    mouseUp(box->centre());
    frames(1);
    return true;
}

void GameWindow::mouseDown(glm::ivec2 at) {
    testing_support::pushMouseButton(SDL_MOUSEBUTTONDOWN, at);
}

void GameWindow::mouseUp(glm::ivec2 at) {
    testing_support::pushMouseButton(SDL_MOUSEBUTTONUP, at);
}

void GameWindow::mouseMove(glm::ivec2 to, glm::ivec2 by) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = to.x;
    e.motion.y = to.y;
    e.motion.xrel = by.x;
    e.motion.yrel = by.y;
    SDL_PushEvent(&e);
}

void GameWindow::keep(const window::FrameCapture& shot, const std::string& name) {
    const char* folder = std::getenv("APEX_SCREENSHOT_DIR");
    if (folder != nullptr && *folder != '\0') {
        window::PngWriter::write(std::filesystem::path(folder) / name, shot.size.x, shot.size.y,
                                 shot.rgba);
    }
}

}  // namespace e2e
