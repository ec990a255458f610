/*
 * Runs the real game in a window and lets tests act on it as a player would. GameWindow owns the
 * engine and the play session; synthetic SDL events are queued and take effect when frames() next
 * runs the loop. UI layout is collected afresh for each query and converted to screen pixels,
 * which serves finding, clicking and measuring elements alike. WindowedGameTest adds a shared
 * virtual display, a window for each test and helpers that wait for ads and close them. The
 * display has to exist before a window is created.
 */
#include "tests/e2e/GameWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "levelplay/GamePlayz.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/window/FontRasterizer.hpp"
#include "platform/window/PngWriter.hpp"
#include "platform/window/UiLayout.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/AdLayerScene.hpp"
#include "scenes/Game.hpp"
#include "tests/support/SyntheticMouse.hpp"

namespace e2e {
namespace {

window::PlaySessionOptions sessionOptions(const std::string& firstScene) {
    window::PlaySessionOptions options;
    options.firstScene = firstScene;
    options.window = {.title = "Apex Hunt", .width = 1280, .height = 720, .vsync = false};
    options.look.assetDir = scenes::defaultAssetDir();
    // As a screenshot run: frame N shows the same moment on every machine.
    options.loop.fixedFrameTime = true;
    // Keeps the loop playing when the window does not have the focus.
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

// The session holds on to the engine, so game_ is declared first: it is built before session_ and
// destroyed after it.
GameWindow::GameWindow(const std::filesystem::path& dataDir, const std::string& firstScene)
    : game_(makeWindowedGame(dataDir)),
      session_(std::make_unique<window::PlaySession>(*game_, sessionOptions(firstScene))) {}

void GameWindow::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // iterate() returns true when the loop has ended. Throwing makes an unexpected quit fail
        // the test at once, where further passes would show nothing.
        if (session_->loop().iterate()) {
            throw std::runtime_error("the game's loop ended");
        }
    }
}

// The request has to come before the pass, since it is the next frame drawn that is kept. Exactly
// one pass runs, so taking a capture also moves the game on by a frame.
window::FrameCapture GameWindow::capture() {
    session_->loop().captureNextFrame();
    frames(1);
    std::optional<window::FrameCapture> shot = session_->loop().takeCapture();
    if (!shot) {
        throw std::runtime_error("no frame was drawn");
    }
    return std::move(*shot);
}

// Bypasses the loop, so no events are handled and no game time passes. The pixels are read back at
// the same size they were drawn at.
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

// Names need not be unique; the first match in layout order wins.
std::optional<PixelBox> GameWindow::boxOf(std::string_view objectName) {
    for (const auto& [element, box] : shownElements()) {
        if (element->object().name() == objectName) {
            return box;
        }
    }
    return std::nullopt;
}

std::vector<ShownText> GameWindow::shownTexts() {
    const float unitsPerPixel = window::UiLayout::unitsPerPixel(session_->window().drawableSize());
    std::vector<ShownText> texts;
    for (const auto& [element, box] : shownElements()) {
        const auto* t = dynamic_cast<const engine::Text*>(element);
        if (t != nullptr && !t->text.empty()) {
            // The font size is cut down to a whole pixel here, while placedTexts() rounds it: size
            // 25 at 1.5 units per pixel gives 16 here and 17 there.
            texts.push_back({t->object().name(), t->text, box.centre(),
                             static_cast<int>(static_cast<float>(t->fontSize) / unitsPerPixel)});
        }
    }
    return texts;
}

// Renders each text again with the font rasterizer to learn the size of its letters, then works
// out where that picture sits inside the element's box.
std::vector<PlacedText> GameWindow::placedTexts() {
    // Built on the first call and shared by later ones, across windows too.
    static window::FontRasterizer fonts;
    const glm::ivec2 screen = session_->window().drawableSize();
    const float unitsPerPixel = window::UiLayout::unitsPerPixel(screen);
    const auto shown = shownElements();
    // Compares objects by address, not by name, so two panels with the same name are not confused.
    auto boxOfObject = [&shown](const engine::Object& o) -> std::optional<PixelBox> {
        for (const auto& [element, box] : shown) {
            if (&element->object() == &o) {
                return box;
            }
        }
        return std::nullopt;
    };
    std::vector<PlacedText> texts;
    for (const auto& [element, box] : shown) {
        const auto* t = dynamic_cast<const engine::Text*>(element);
        if (t == nullptr || t->text.empty()) {
            continue;
        }
        const int pixelSize =
            static_cast<int>(std::lround(static_cast<float>(t->fontSize) / unitsPerPixel));
        // A box of no width still gives the rasterizer a wrap width of one pixel.
        const int wrap = std::max(box.max.x - box.min.x, 1);
        const engine::TextureImage ink = fonts.render(t->text, pixelSize, wrap);
        // As the renderer places it: by its alignment across, centred up and down.
        int x = box.min.x;
        if (t->align == engine::TextAlign::Center) {
            // In a box from x 100 to 300, ink 80 wide starts at 100 + 120 / 2 = 160; aligned right
            // it starts at 220. Ink 240 wide starts at 80, sticking out on both sides, which is
            // how an overflow shows up in the result.
            x += (box.max.x - box.min.x - ink.width) / 2;
        } else if (t->align == engine::TextAlign::Right) {
            x = box.max.x - ink.width;
        }
        const int y = box.min.y + (box.max.y - box.min.y - ink.height) / 2;
        PlacedText placed{t->object().name(),
                          t->text,
                          {{x, y}, {x + ink.width, y + ink.height}},
                          {{0, 0}, screen},
                          "the screen"};
        // Starts at the parent, so a text is never its own container. Ancestors without a shown UI
        // element are passed over, and if none has one, the screen set above remains.
        for (const engine::Transform* up = t->object().transform().parent(); up != nullptr;
             up = up->parent()) {
            if (auto parentBox = boxOfObject(up->object())) {
                placed.parent = *parentBox;
                placed.parentName = up->object().name();
                break;
            }
        }
        texts.push_back(std::move(placed));
    }
    return texts;
}

// Both events are queued before the single pass, so press and release arrive together. The box is
// looked up once, at the position the element has before that pass.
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

// The left button is marked as held, which makes the motion a drag. `by` is passed on as given and
// not derived from earlier positions, so the caller keeps it in step with `to`.
void GameWindow::mouseMove(glm::ivec2 to, glm::ivec2 by) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = to.x;
    e.motion.y = to.y;
    e.motion.xrel = by.x;
    e.motion.yrel = by.y;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
}

void GameWindow::keep(const window::FrameCapture& shot, const std::string& name) {
    const char* folder = std::getenv("APEX_SCREENSHOT_DIR");
    // An unset or empty variable means nothing is written.
    if (folder != nullptr && *folder != '\0') {
        window::PngWriter::write(std::filesystem::path(folder) / name, shot.size.x, shot.size.y,
                                 shot.rgba);
    }
}

void WindowedGameTest::SetUpTestSuite() {
    // Runs once, before the first test's SetUp(). A null result is what SetUp() takes as the sign
    // to skip.
    display_ = testing_support::XvfbDisplay::startForTests();
    // SDL's dummy driver lets audio open on a machine without a sound device; the 1 overwrites a
    // value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

adclients::AdClients& WindowedGameTest::clients() {
    return game().services().get<adclients::AdClients>();
}

void WindowedGameTest::startLevel(int level) {
    game().prefs().setInt(keys::CurrentLevel, level);
    game().prefs().setInt(keys::Complete, level);
    game().loadSceneNow("GamePlay");
    window_->frames(5);
    // A fatal assertion in a helper leaves the helper only. The calling test carries on unless it
    // checks HasFatalFailure() itself.
    ASSERT_NE(levelplay::GamePlayz::ins.get(), nullptr);
}

// The condition is tested before each frame, so one that already holds costs no frames. It is
// asked once more at the end, so `done` must be fit for repeated calls, and success on the very
// last frame still counts.
bool WindowedGameTest::framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
        window_->frames(1);
    }
    return done();
}

void WindowedGameTest::closePromotion() {
    ASSERT_TRUE(framesUntil([&] { return shown(scenes::adlayer::kPromoImage); }))
        << "the promotion popup comes up once the consent is given";
    ASSERT_TRUE(window_->click(scenes::adlayer::kPromoClose));
    EXPECT_FALSE(shown(scenes::adlayer::kPromoImage));
}

// Order matters: the ad must be up, then the clock is read, then the countdown runs, and then the
// close button is clicked. Captures run a pass of the loop too, so the first one is taken before
// the clock is read.
void WindowedGameTest::closeInterstitial(const std::string& screenshot) {
    ASSERT_TRUE(framesUntil([&] { return clients().screen().showing().has_value(); }, 5));
    EXPECT_EQ(clients().screen().showing()->kind, adclients::AdKind::Interstitial);
    if (!screenshot.empty()) {
        GameWindow::keep(window_->capture(), screenshot);
    }
    EXPECT_FALSE(shown("AdClose")) << "an interstitial counts down before it can be closed";
    window_->frames(1);  // the frame the ad came up in has played; from here the game is held
    const double heldAt = game().time().time();
    ASSERT_TRUE(framesUntil([&] { return shown("AdClose"); }));
    // Exact equality is meant: a held clock is not advanced at all, however many frames the
    // countdown took.
    EXPECT_EQ(game().time().time(), heldAt) << "the game behind the ad stands still";
    if (!screenshot.empty()) {
        GameWindow::keep(window_->capture(), "closable-" + screenshot);
    }
    ASSERT_TRUE(window_->click("AdClose"));
    EXPECT_FALSE(clients().screen().showing().has_value());
    window_->frames(1);
    EXPECT_GT(game().time().time(), heldAt) << "the game plays on once the ad has closed";
}

void WindowedGameTest::SetUp() {
    // GTEST_SKIP returns from here, so window_ stays null and the test body is not run.
    if (!display_) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    window_ = std::make_unique<GameWindow>(dir_.path());
}

}  // namespace e2e
