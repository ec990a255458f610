#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/window/FrameCapture.hpp"
#include "platform/window/PlaySession.hpp"
#include "tests/support/TestEngine.hpp"
#include "tests/support/XvfbDisplay.hpp"

namespace adclients {
class AdClients;
}

namespace e2e {

// A rectangle of screen pixels, origin top left.
struct PixelBox {
    glm::ivec2 min{0};
    glm::ivec2 max{0};
    glm::ivec2 centre() const { return (min + max) / 2; }
};

// A text the UI shows: its object's name, what it says, and where the middle of its box lands.
struct ShownText {
    std::string name;
    std::string text;
    glm::ivec2 centre{0};
    int fontPixels = 0;
};

// A text the UI shows with where its letters land: `ink` is the rectangle the rendered text
// covers, placed as the renderer places it in its box; `parent` is the box of the nearest UI
// element above it (a panel, a button), or the screen when it has none.
struct PlacedText {
    std::string name;
    std::string text;
    PixelBox ink;
    PixelBox parent;
    std::string parentName;
};

// The whole game in a 1280x720 window, set up as `apexhunt play` sets it up, stepped at the
// engine's fixed frame time and driven with synthetic SDL events as a player's mouse would.
class GameWindow {
public:
    // With a first scene, the session loads it before the window opens, as `apexhunt play` does.
    explicit GameWindow(const std::filesystem::path& dataDir, const std::string& firstScene = {});

    engine::Engine& game() { return *game_; }
    window::PlaySession& session() { return *session_; }

    // Runs whole passes of the loop: events, a frame, the picture shown.
    void frames(int count);
    // Runs one pass and returns what it drew.
    window::FrameCapture capture();
    // Draws the game as it stands again, without a frame of play in between.
    window::FrameCapture redraw();
    // Where the named UI object's first element is on the screen, if it is shown.
    std::optional<PixelBox> boxOf(std::string_view objectName);
    // The UI elements shown now, back to front, each with its box in screen pixels.
    std::vector<std::pair<const engine::UiElement*, PixelBox>> shownElements();
    // Every text element shown now, empty ones left out.
    std::vector<ShownText> shownTexts();
    // The same texts with the space their letters take and the box they must stay in.
    std::vector<PlacedText> placedTexts();
    // A left click (down, then up) in the middle of the named UI object, then one pass of the
    // loop to deliver it. False when the object is not on screen.
    bool click(std::string_view objectName);
    // Single mouse events, delivered with the next pass of the loop.
    static void mouseDown(glm::ivec2 at);
    static void mouseMove(glm::ivec2 to, glm::ivec2 by);
    static void mouseUp(glm::ivec2 at);
    // Keeps the picture for a person to look at, in $APEX_SCREENSHOT_DIR when that is set.
    static void keep(const window::FrameCapture& shot, const std::string& name);

private:
    std::unique_ptr<engine::Engine> game_;
    std::unique_ptr<window::PlaySession> session_;
};

// A suite of tests that each play the game in a window of its own, on a fresh data folder, under
// one private Xvfb for the whole suite (skipped when Xvfb is not installed).
class WindowedGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override;

    engine::Engine& game() { return window_->game(); }
    adclients::AdClients& clients();

    // Runs frames until `done` holds, at most `limit` of them.
    bool framesUntil(const std::function<bool()>& done, int limit = 600);
    bool shown(std::string_view objectName) { return window_->boxOf(objectName).has_value(); }
    // Opens a level as its level button would and lets its first frames run.
    void startLevel(int level);
    // The promotion popup comes up once the consent is given: it is closed with its close button.
    void closePromotion();
    // An interstitial comes up: it is kept (as `screenshot`, if named), waited out and closed
    // with its close button.
    void closeInterstitial(const std::string& screenshot = "");

    static inline std::unique_ptr<testing_support::XvfbDisplay> display_;
    testing_support::TempDir dir_;
    std::unique_ptr<GameWindow> window_;
};

}  // namespace e2e
