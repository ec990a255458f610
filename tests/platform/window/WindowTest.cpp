#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "DemoScene.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/render/BlobShadow.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "platform/window/PlayLoop.hpp"
#include "platform/window/Renderer.hpp"
#include "platform/window/Window.hpp"
#include "tests/support/SyntheticMouse.hpp"
#include "tests/support/TestEngine.hpp"
#include "tests/support/WindowSuite.hpp"

namespace {

using window_test::DemoScene;

struct Rgba {
    int r, g, b, a;
};

// A PNG read back from disk, as a player's screenshot would be.
class Png {
public:
    // Asking stbi_load for four channels makes pixels_ RGBA whatever the file stores; channels_
    // merely records the file's own count. On failure the result is null, so check loaded() before
    // calling at().
    explicit Png(const std::filesystem::path& file) {
        pixels_.reset(stbi_load(file.string().c_str(), &width_, &height_, &channels_, 4));
    }
    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows are packed without padding, four bytes a pixel: in a 1280-wide picture {20, 400} starts
    // at byte (400 * 1280 + 20) * 4 = 2048080. The point must lie inside a loaded picture.
    Rgba at(glm::ivec2 p) const {
        const unsigned char* px =
            pixels_.get() + (static_cast<std::size_t>(p.y) * width_ + p.x) * 4;
        return {px[0], px[1], px[2], px[3]};
    }

private:
    // The pixels come from stb_image's allocator, so they have to go back through stbi_image_free
    // and not delete[].
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0, height_ = 0, channels_ = 0;
};

// The expected colour is in 0..1 and is rounded to bytes: 0.53, 0.75, 0.92 becomes 135, 191, 235.
// The tolerance applies to each channel on its own, and alpha is not compared.
void expectColor(const Png& png, glm::ivec2 at, glm::vec3 expected, int tolerance,
                 const char* what) {
    Rgba p = png.at(at);
    glm::ivec3 e = glm::ivec3(glm::round(expected * 255.0f));
    EXPECT_NEAR(p.r, e.r, tolerance) << what;
    EXPECT_NEAR(p.g, e.g, tolerance) << what;
    EXPECT_NEAR(p.b, e.b, tolerance) << what;
}

// gtest builds a new fixture object for each test, so the engine, the press count and changes to
// the scene do not carry over to the next one.
class WindowTest : public testing_support::WindowSuite {
protected:
    // Without a window this stops early and leaves renderer_ and button_ null. The order below
    // matters: registerIn is given the address of button_, and the pointer is first used after
    // loadSceneNow has built the scene. Adding the listener any earlier would go through a null
    // pointer.
    void SetUp() override {
        if (!openWindow()) {
            return;
        }
        renderer_ = std::make_unique<window::Renderer>(window_->gl(), window::RendererOptions{});
        DemoScene::registerIn(*game_.engine, &button_);
        game_->loadSceneNow(DemoScene::kName);
        button_->addListener([this] { ++presses_; });
    }

    // Where the screenshot goes: kept in $APEX_SCREENSHOT_DIR when set, for a person to look at.
    std::filesystem::path shotPath(const std::string& name) const {
        // An empty value counts as unset; joined to the name it would give a bare file name in the
        // working directory.
        const char* keep = std::getenv("APEX_SCREENSHOT_DIR");
        return keep != nullptr && *keep != '\0' ? std::filesystem::path(keep) / name
                                                : game_.dir / name;
    }

    window::PlayLoop loop(window::PlayLoopOptions options = {}) {
        // Pausing stays on only when the test supplies a clock of its own. A loop without one
        // keeps running whether or not its window has the focus.
        options.pauseWhenInactive = options.pauseWhenInactive && options.clock != nullptr;
        return window::PlayLoop(*game_.engine, *window_, *renderer_, std::move(options));
    }

    // Both halves are queued at one position, so the next iterate() sees the whole click within a
    // single frame.
    static void pushClick(glm::ivec2 at) {
        testing_support::pushMouseButton(SDL_MOUSEBUTTONDOWN, at);
        testing_support::pushMouseButton(SDL_MOUSEBUTTONUP, at);
    }
    // The id ties the event to the test's own window. SDL_PushEvent copies the event into its
    // queue, so the local may go out of scope.
    void pushWindowEvent(Uint8 what) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = window_->id();
        SDL_PushEvent(&e);
    }

    // Members are destroyed in reverse order, so renderer_ goes before the engine it has been
    // drawing.
    testing_support::TestEngine game_;
    std::unique_ptr<window::Renderer> renderer_;
    // Points into the loaded scene and is not owned here; it is filled in through the address
    // handed over in SetUp.
    engine::Button* button_ = nullptr;
    int presses_ = 0;
};

TEST_F(WindowTest, ScreenshotShowsTheSceneAndTheHud) {
    std::filesystem::path file = shotPath("window-demo.png");
    window::PlayLoopOptions options;
    options.screenshot = file;
    // With both a frame count and a screenshot set, run() ends with ScreenshotWritten and not
    // FramesDone.
    options.frames = 3;
    options.fixedFrameTime = true;
    auto play = loop(options);
    ASSERT_EQ(play.run(), window::PlayResult::ScreenshotWritten);
    EXPECT_EQ(play.framesDrawn(), 3u);
    EXPECT_FALSE(game_->log().containsSubstring("no texture named"));

    Png png(file);
    ASSERT_TRUE(png.loaded());
    ASSERT_EQ(png.width(), 1280);
    ASSERT_EQ(png.height(), 720);

    expectColor(png, DemoScene::kSky, glm::vec3(0.53f, 0.75f, 0.92f), 2,
                "sky is the camera's clear colour");
    // Lighting changes the box's shade, so bounds are checked here and not an exact colour:
    // clearly red, with little green or blue.
    Rgba box = png.at(DemoScene::kCentre);
    EXPECT_GT(box.r, 120) << "the red box fills the middle, lit";
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);
    expectColor(png, DemoScene::kButtonFace, DemoScene::kButtonColor, 3, "button face");
    expectColor(png, DemoScene::kBarFilled, DemoScene::kBarColor, 3, "filled part of the bar");
    expectColor(png, DemoScene::kBarEmpty, DemoScene::kBarBackground, 3, "rest of the bar");
    expectColor(png, DemoScene::kPicture, {0, 0, 1}, 3, "raw-pixel picture");

    // The title is white text over the sky: some of its rectangle is glyphs, most is sky.
    int glyph = 0;
    int total = 0;
    // The order is x, y, width, height, so z and w are sizes and not a second corner.
    const glm::ivec4 t = DemoScene::kTitle;
    for (int y = t.y; y < t.y + t.w; ++y) {
        for (int x = t.x; x < t.x + t.z; ++x, ++total) {
            Rgba p = png.at({x, y});
            // The sky behind the title is about 135, 191, 235 and fails on red and green alone, so
            // near-white pixels are what is counted.
            glyph += p.r > 240 && p.g > 240 && p.b > 240 ? 1 : 0;
        }
    }
    // A missing title fails this bound. A title drawn as a solid white rectangle would make glyph
    // equal to total and fail the next one.
    EXPECT_GT(glyph, 300);
    EXPECT_LT(glyph, total / 2);

    // The sand, the skins and the shading make a picture, not a few flat fills.
    std::set<int> colours;
    // Every seventh pixel each way gives 183 x 103 = 18849 samples, plenty for the bound of 500
    // colours.
    for (int y = 0; y < png.height(); y += 7) {
        for (int x = 0; x < png.width(); x += 7) {
            Rgba p = png.at({x, y});
            // Packs a colour into one int so that the set can compare it: 135, 191, 235 becomes
            // 0x87BFEB.
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    EXPECT_GT(colours.size(), 500u);
}

TEST_F(WindowTest, ClickOnTheButtonPressesItAndAClickBesideItDoesNot) {
    auto play = loop();
    // A result without a value means the loop has not ended.
    ASSERT_FALSE(play.iterate().has_value());

    pushClick({20, 400});  // on the sand, away from the UI
    play.iterate();
    EXPECT_EQ(presses_, 0);

    pushClick(DemoScene::kButtonFace);
    play.iterate();
    EXPECT_EQ(presses_, 1);

    // Down on the button, up beside it: the player slid off, nothing fires.
    testing_support::pushMouseButton(SDL_MOUSEBUTTONDOWN, DemoScene::kButtonFace);
    testing_support::pushMouseButton(SDL_MOUSEBUTTONUP, {20, 400});
    play.iterate();
    EXPECT_EQ(presses_, 1);

    // presses_ is a running total, so staying at 1 shows that the click on the disabled button
    // added nothing.
    button_->interactable = false;
    pushClick(DemoScene::kButtonFace);
    play.iterate();
    EXPECT_EQ(presses_, 1);
}

// Reads the input the way a behaviour does, during its frame.
class InputProbe : public engine::Behaviour {
public:
    float vertical = 0, horizontal = 0;
    bool jumpDown = false, kDown = false, escapeHeld = false;
    void onUpdate() override {
        engine::Input& in = engine().input();
        vertical = in.axis("Vertical");
        horizontal = in.axis("Horizontal");
        // Latched: once seen, a press stays true in later frames. The axes and escapeHeld are
        // overwritten each frame instead, and so follow a release.
        jumpDown = jumpDown || in.buttonDown("Jump");
        kDown = kDown || in.keyDown(engine::Key::K);
        escapeHeld = in.key(engine::Key::Escape);
    }
};

// The state has to agree with the event type. Of the key itself only the scancode is filled in and
// keysym.sym stays zero, so the loop must recognise keys by scancode for these events to work.
void pushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

TEST_F(WindowTest, KeysReachTheGameThroughTheLoop) {
    auto& probe = game_->createObject("Probe").addComponent<InputProbe>();
    auto play = loop();
    play.iterate();  // the probe starts
    for (SDL_Scancode code : {SDL_SCANCODE_W, SDL_SCANCODE_LEFT, SDL_SCANCODE_SPACE, SDL_SCANCODE_K,
                              SDL_SCANCODE_ESCAPE}) {
        pushKey(SDL_KEYDOWN, code);
    }
    play.iterate();
    // W pushes Vertical to +1, the left arrow pushes Horizontal to -1, and Space is what the probe
    // sees as "Jump".
    EXPECT_EQ(probe.vertical, 1.0f);
    EXPECT_EQ(probe.horizontal, -1.0f);
    EXPECT_TRUE(probe.jumpDown);
    EXPECT_TRUE(probe.kDown);
    EXPECT_TRUE(probe.escapeHeld);

    pushKey(SDL_KEYUP, SDL_SCANCODE_W);
    pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    play.iterate();
    // W and Escape are let go in the same frame, yet they read differently: the axis is already
    // back at 0, while key() counts Escape as held for one more frame. The left arrow was not
    // released, so Horizontal stays at -1.
    EXPECT_EQ(probe.vertical, 0.0f);
    EXPECT_EQ(probe.horizontal, -1.0f);
    EXPECT_TRUE(probe.escapeHeld) << "a key let go in a frame was held in it";
    play.iterate();
    EXPECT_FALSE(probe.escapeHeld);
}

TEST_F(WindowTest, LosingTheFocusPausesAndTheReturnIsNotReplayedAsOneLongFrame) {
    using Clock = std::chrono::steady_clock;
    // Time moves only when the test moves it. The lambda captures the shared_ptr by value, so the
    // clock copied into the loop reads this same time point and keeps it alive.
    auto now = std::make_shared<Clock::time_point>(Clock::time_point{});
    std::vector<bool> pauses;
    window::PlayLoopOptions options;
    options.clock = [now] { return *now; };
    auto play = loop(options);
    // The listener holds a reference to pauses, which is declared before play and therefore
    // outlives it.
    play.setPauseListener([&pauses](bool paused) { pauses.push_back(paused); });

    *now += std::chrono::milliseconds(20);
    play.iterate();
    const double before = game_->time().time();
    // The 20 ms added after the loop was built count in full in its first frame.
    EXPECT_NEAR(before, 0.02, 1e-9);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    play.iterate();
    EXPECT_TRUE(game_->paused());
    *now += std::chrono::seconds(50);  // away for a while
    play.iterate();
    // Compared exactly, since a paused frame must add nothing at all, even with 50 s gone by on
    // the clock.
    EXPECT_EQ(game_->time().time(), before);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    *now += std::chrono::milliseconds(10);
    // Counted from the last running frame, this one would be 50.01 s long. The loop has to start
    // measuring afresh here, so that the 16 ms added next is all the game sees.
    play.iterate();
    EXPECT_FALSE(game_->paused());
    EXPECT_NEAR(game_->time().time() - before, 0.0, 1e-9)
        << "the first frame back starts the clock";
    *now += std::chrono::milliseconds(16);
    play.iterate();
    EXPECT_NEAR(game_->time().time() - before, 0.016, 1e-9);
    // Checked before the window is minimised, because that pauses again and would add a third
    // entry.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    play.iterate();
    EXPECT_TRUE(game_->paused());
}

TEST_F(WindowTest, ThePointerCapturedForMouseLookIsLetGoWhenTheFocusGoes) {
    window::PlayLoopOptions options;
    // A clock that stands still is enough: loop() keeps the pause on because a clock is given,
    // whatever it returns.
    options.clock = [] { return std::chrono::steady_clock::time_point{}; };  // pauses when away
    auto play = loop(options);
    // The lock is the game's request and stays in the input until changed. pointerCaptured() tells
    // what the loop has made of it, which is brought up to date in iterate().
    game_->input().setCursorLock(engine::CursorLock::Locked);
    game_->input().setCursorVisible(false);
    play.iterate();
    EXPECT_TRUE(play.pointerCaptured());

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    play.iterate();
    EXPECT_FALSE(play.pointerCaptured()) << "the other window gets the pointer";
    // Asks SDL as well, since pointerCaptured() is just the loop's own account.
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    play.iterate();
    EXPECT_TRUE(play.pointerCaptured()) << "the game still asks for it";

    game_->input().setCursorLock(engine::CursorLock::None);
    play.iterate();
    EXPECT_FALSE(play.pointerCaptured());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
    auto play = loop();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Must be queued before run(), which does not return to the test between frames.
    SDL_PushEvent(&quit);
    EXPECT_EQ(play.run(), window::PlayResult::Quit);
}

TEST_F(WindowTest, TextTexturesStayWithinTheCacheBound) {
    auto& counter = game_->createObject("Counter").addComponent<engine::Text>();
    auto& canvas = game_->createObject("Overlay").addComponent<engine::Canvas>();
    counter.object().transform().setParent(&canvas.object().transform(), false);
    window::PlayLoopOptions options;
    options.fixedFrameTime = true;
    auto play = loop(options);
    // Each pass shows a string not seen before, "Kills: 0" up to "Kills: 299", so each needs a
    // texture of its own.
    for (int i = 0; i < 300; ++i) {
        counter.text = "Kills: " + std::to_string(i);
        play.iterate();
    }
    // Equality catches both a cache that grows past its bound and one that never fills. The
    // capacity must therefore stay below the number of different texts drawn here; if it is
    // raised, raise the 300 too.
    EXPECT_EQ(renderer_->ui().cachedTexts(), window::TextCache::kDefaultCapacity);
}

}  // namespace

namespace {

TEST_F(WindowTest, AFrameCountEndsTheRunAndAScreenshotThatCannotBeWrittenIsAFailure) {
    window::PlayLoopOptions options;
    options.frames = 2;
    auto counted = loop(options);
    EXPECT_EQ(counted.run(), window::PlayResult::FramesDone);
    EXPECT_EQ(counted.framesDrawn(), 2u);

    // The frame count is still 2, so the loop draws its frames and then cannot write: the folder
    // is never created. The failure must win over FramesDone.
    options.screenshot = game_.dir / "no-such-folder" / "shot.png";
    auto unwritable = loop(options);
    EXPECT_EQ(unwritable.run(), window::PlayResult::ScreenshotFailed);
}

// The loop works the next frame out while the last one is still on its way to the screen: until
// it is drawn, nothing of it may reach the picture.
TEST_F(WindowTest, APreparedFrameReachesThePictureOnlyWhenDrawn) {
    const glm::ivec2 size = window_->drawableSize();
    renderer_->render(*game_.engine, size);
    const std::vector<std::uint8_t> drawn = renderer_->readPixels(size);
    engine::Object* red = game_->find("Red box");
    ASSERT_NE(red, nullptr);
    red->transform().setPosition(red->transform().position() + glm::vec3(1.5f, 0.0f, 0.0f));
    renderer_->prepare(*game_.engine, size);
    EXPECT_TRUE(renderer_->readPixels(size) == drawn) << "preparing changed the picture";
    renderer_->draw(*game_.engine);
    EXPECT_FALSE(renderer_->readPixels(size) == drawn) << "the box was not drawn where it went";
}

// Running flat out, the loop presents a frame once the next one is worked out; held to a frame
// rate, it presents each frame before it waits. Either way the first frame is announced once,
// when it reaches the screen.
TEST_F(WindowTest, TheFirstFrameIsAnnouncedOnceWhenItReachesTheScreen) {
    ASSERT_FALSE(window_->vsync()) << "the cases below are for a loop without vsync";
    for (const double cap : {0.0, 1000.0}) {
        window::PlayLoopOptions options;
        options.maxFramesPerSecond = cap;
        std::vector<std::uint64_t> framesDrawnWhenCalled;
        window::PlayLoop* running = nullptr;
        options.afterFirstFrame = [&] { framesDrawnWhenCalled.push_back(running->framesDrawn()); };
        auto play = loop(options);
        running = &play;
        play.iterate();
        EXPECT_EQ(framesDrawnWhenCalled.size(), cap > 0.0 ? 1u : 0u) << "cap " << cap;
        for (int i = 0; i < 3; ++i) {
            play.iterate();
        }
        EXPECT_EQ(framesDrawnWhenCalled, std::vector<std::uint64_t>{1}) << "cap " << cap;
    }
}

TEST_F(WindowTest, ATextureNameWithNoTextureIsReportedOnceAndDrawnInPlainColour) {
    engine::Object* red = game_->find("Red box");
    ASSERT_NE(red, nullptr);
    auto* box = red->getComponent<engine::MeshRenderer>();
    ASSERT_NE(box, nullptr);
    box->material.mainTexture = "SkinPolkaDot";
    std::filesystem::path file = game_.dir / "plain.png";
    window::PlayLoopOptions options;
    options.frames = 3;
    options.screenshot = file;
    ASSERT_EQ(loop(options).run(), window::PlayResult::ScreenshotWritten);

    // The name is looked for while three frames are drawn, so a report made per frame would give 3
    // here.
    EXPECT_EQ(game_->log().count("no texture named \"SkinPolkaDot\"; drawing plain colour"), 1u);
    Png png(file);
    ASSERT_TRUE(png.loaded());
    Rgba centre = png.at(DemoScene::kCentre);
    // The texture is missing but the material keeps its own red, which is what the plain drawing
    // shows.
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 40);
}

}  // namespace

namespace {

// Plain pictures all use the one white texture, so a row of them is one draw; a text between
// them has a texture of its own and splits the row. Either way the later one lies on top.
TEST_F(WindowTest, PicturesSharingATextureAreOneDrawAndKeepTheirOrder) {
    game_->find("HUD")->setActive(false);  // only the cards are drawn
    engine::Object& canvas = game_->createObject("Cards");
    canvas.addComponent<engine::Canvas>().sortOrder = 1;
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    engine::Text* label = nullptr;
    for (int i = 0; i < 4; ++i) {
        // Created after cards 0 and 1 and before cards 2 and 3, the label takes the third place
        // among the canvas's children. Once it has text it is drawn between the two pairs, which
        // turns one draw into three.
        if (i == 2) {  // empty for now: it draws nothing
            engine::Object& between = game_->createObject("Label");
            between.transform().setParent(&canvas.transform(), false);
            label = &between.addComponent<engine::Text>();
        }
        engine::Object& card = game_->createObject("Card " + std::to_string(i));
        card.transform().setParent(&canvas.transform(), false);
        auto& picture = card.addComponent<engine::Image>();
        // Pixels 1060..1260 for the first, each next one 30 to the left; 500..700 down.
        picture.rect = {{1, 0}, {1, 0}, {-20.0f - 30.0f * static_cast<float>(i), 20}, {200, 200}};
        picture.color = colours[i];
    }
    const glm::ivec2 size = window_->drawableSize();
    auto frame = [&] {
        renderer_->render(*game_.engine, size);
        return renderer_->readPixels(size);
    };
    auto colourAt = [&](const std::vector<std::uint8_t>& pixels, int x, int y) {
        // Row 0 is the top of the picture: y = 600 has to land within the cards' 500..700. For x =
        // 1100 that is byte (600 * 1280 + 1100) * 4 = 3076400.
        const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
        return glm::ivec3(pixels[i], pixels[i + 1], pixels[i + 2]);
    };
    const auto row = frame();
    EXPECT_EQ(renderer_->ui().drawnLastFrame(), 1);
    // All four cards cover x = 1100, the last one spanning 970..1170, so yellow proves the order.
    EXPECT_EQ(colourAt(row, 1100, 600), glm::ivec3(255, 255, 0)) << "the last card on top";
    // The second card ends at 1230, which leaves x = 1240 to the first alone.
    EXPECT_EQ(colourAt(row, 1240, 600), glm::ivec3(255, 0, 0)) << "only the first card here";

    label->text = "Hi";
    const auto split = frame();
    EXPECT_EQ(renderer_->ui().drawnLastFrame(), 3) << "two cards, the text, two cards";
    EXPECT_EQ(colourAt(split, 1100, 600), glm::ivec3(255, 255, 0));
}

TEST_F(WindowTest, TheMiniMapShowsItsMarkersWhereTheyAreAndDropsRemovedOnes) {
    engine::Object& canvas = game_->createObject("Map canvas");
    canvas.addComponent<engine::Canvas>().sortOrder = 1;
    engine::Object& mapObject = game_->createObject("Map");
    mapObject.transform().setParent(&canvas.transform(), false);
    auto& picture = mapObject.addComponent<engine::Image>();
    picture.rect = {{1, 0}, {1, 0}, {-20, 20}, {200, 200}};  // pixels 1060..1260 x 500..700
    picture.color = {0.2f, 0.2f, 0.2f, 1.0f};
    auto& map = mapObject.addComponent<minimap::MiniMap>();
    map.center = game_->createObject("Centre").ref();
    map.range = 50.0f;
    engine::Object& prey = game_->createObject("Prey");
    prey.transform().setPosition({25, 0, 0});  // half the range to the east: right of centre
    auto& marker = prey.addComponent<minimap::MapMarker>();
    marker.color = {1, 1, 0, 1};

    std::filesystem::path file = game_.dir / "map.png";
    window::PlayLoopOptions options;
    options.frames = 1;
    options.screenshot = file;
    ASSERT_EQ(loop(options).run(), window::PlayResult::ScreenshotWritten);
    Png shown(file);
    ASSERT_TRUE(shown.loaded());
    // The map is 200 pixels wide with its centre at 1160, and a range of 50 fills the 100 pixels
    // to its edge. So 25 to the east lands 50 pixels to the right, at 1210; 1110 is the same
    // distance on the empty side.
    expectColor(shown, {1210, 600}, {1, 1, 0}, 3, "the marker");
    expectColor(shown, {1110, 600}, {0.2f, 0.2f, 0.2f}, 3, "the map beside it");

    marker.removeMarker();
    // The same options write over map.png. The pixels in shown were decoded earlier and do not
    // change.
    ASSERT_EQ(loop(options).run(), window::PlayResult::ScreenshotWritten);
    Png after(file);
    ASSERT_TRUE(after.loaded());
    expectColor(after, {1210, 600}, {0.2f, 0.2f, 0.2f}, 3, "a removed marker is gone");
}

// One object tried on its own in the demo scene; drawn tells whether it should raise the count of
// drawn objects by one.
struct CullCase {
    const char* what;
    glm::vec3 at;
    glm::vec3 scale;
    float alpha;
    bool drawn;
};

// The demo camera stands at (0, 4, -12) looking along +Z and a little down.
TEST_F(WindowTest, OnlyObjectsThatCanReachThePictureAreDrawn) {
    // The plank's centre lies 8 m behind the camera while its far end reaches into view, so
    // testing centres alone would lose it. The last two cases differ in alpha only: past the fog's
    // end an opaque object is skipped, a see-through one is not.
    const CullCase cases[] = {
        {"in front of the camera", {0, 1, 4}, glm::vec3(1), 1.0f, true},
        {"behind the camera", {0, 1, -30}, glm::vec3(2), 1.0f, false},
        {"far off to the side", {200, 1, 0}, glm::vec3(2), 1.0f, false},
        {"a plank from behind the camera into the view", {0, 0.3f, -20}, {1, 0.2f, 40}, 1.0f, true},
        {"beyond the fog's end", {0, 1, 400}, glm::vec3(4), 1.0f, false},
        {"see-through beyond the fog's end", {0, 1, 400}, glm::vec3(4), 0.5f, true},
    };
    auto drawnNow = [this] {
        renderer_->render(*game_.engine, window_->drawableSize());
        return renderer_->scene().drawnLastFrame();
    };
    // The scene's own count is the baseline, so the cases do not depend on how much the demo scene
    // holds.
    const int before = drawnNow();
    for (const CullCase& c : cases) {
        engine::Object& thing = game_->createObject(c.what);
        thing.transform().setPosition(c.at);
        thing.transform().setLocalScale(c.scale);
        auto& r = thing.addComponent<engine::MeshRenderer>();
        r.mesh = engine::Mesh::box();
        r.material.color = {0.2f, 0.3f, 0.9f, c.alpha};
        EXPECT_EQ(drawnNow(), before + (c.drawn ? 1 : 0)) << c.what;
        // Taken away again so that the next case starts from the same baseline.
        game_->remove(thing);
    }
}

// A mesh with coarser builds: a round one near, a coarser one from 10 m, a box from 30 m.
std::shared_ptr<const engine::Mesh> meshWithDistantBuilds() {
    // Built from the coarsest back, since each finer mesh points at the next one. All three are
    // copies, so setting distant leaves the meshes returned by box() and sphere() alone.
    auto far = std::make_shared<engine::Mesh>(*engine::Mesh::box());
    auto middle = std::make_shared<engine::Mesh>(*engine::Mesh::sphere(6));
    middle->distant = far;
    // The distance is stored on the finer mesh and says where its distant build takes over: here
    // the box replaces the middle sphere at 30 m.
    middle->distantFrom = 30.0f;
    auto near = std::make_shared<engine::Mesh>(*engine::Mesh::sphere(16));
    near->distant = middle;
    near->distantFrom = 10.0f;
    return near;
}

// One mesh placed at one distance and drawn at one quality; expected is a key into the test's
// triangles map.
struct BuildCase {
    float ahead;  // metres from the camera along its view
    engine::PlayerOptions::Quality quality;
    const char* expected;
};

// The demo camera stands at (0, 4, -12) looking along +Z; its sun casts shadows on high quality.
// The low quality takes the coarser builds nearer.
TEST_F(WindowTest, AFarMeshIsDrawnFromItsCoarserBuildAndCastsFromTheCoarsest) {
    using Quality = engine::PlayerOptions::Quality;
    const auto mesh = meshWithDistantBuilds();
    const std::map<std::string, int> triangles{
        {"near", static_cast<int>(mesh->indices.size() / 3)},
        {"middle", static_cast<int>(mesh->distant->indices.size() / 3)},
        {"far", static_cast<int>(mesh->distant->distant->indices.size() / 3)}};
    ASSERT_GT(triangles.at("near"), triangles.at("middle"));
    ASSERT_GT(triangles.at("middle"), triangles.at("far"));

    renderer_->render(*game_.engine, window_->drawableSize());  // the stored quality is read
    auto frame = [this](Quality quality) {
        renderer_->scene().setQuality(quality);
        renderer_->render(*game_.engine, window_->drawableSize());
        return std::pair{renderer_->scene().trianglesLastFrame(),
                         renderer_->scene().shadowTrianglesLastFrame()};
    };
    const auto [highBefore, shadowBefore] = frame(Quality::High);
    const auto [lowBefore, none] = frame(Quality::Low);
    const glm::vec3 eye(0.0f, 4.0f, -12.0f);
    const BuildCase cases[] = {{6.0f, Quality::High, "near"},    {8.0f, Quality::High, "near"},
                               {20.0f, Quality::High, "middle"}, {50.0f, Quality::High, "far"},
                               {5.0f, Quality::Low, "near"},     {8.0f, Quality::Low, "middle"}};
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.ahead) + " m ahead");
        engine::Object& thing = game_->createObject("Lump");
        thing.transform().setPosition(eye + glm::vec3(0.0f, -3.0f, c.ahead));
        thing.addComponent<engine::MeshRenderer>().mesh = mesh;
        const auto [drawn, cast] = frame(c.quality);
        const int before = c.quality == Quality::High ? highBefore : lowBefore;
        EXPECT_EQ(drawn - before, triangles.at(c.expected));
        if (c.quality == Quality::High && c.ahead < 10.0f) {  // inside the shadow map's square
            EXPECT_EQ(cast - shadowBefore, triangles.at("far"));
        }
        game_->remove(thing);
    }
}

}  // namespace

namespace {

// Pixels of `shaded` at least `by` (sum of channels) darker than the same pixel of `plain`.
int darkerPixels(const std::vector<std::uint8_t>& shaded, const std::vector<std::uint8_t>& plain,
                 int by = 30) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < shaded.size(); i += 4) {
        const int a = shaded[i] + shaded[i + 1] + shaded[i + 2];
        const int b = plain[i] + plain[i + 1] + plain[i + 2];
        n += b - a >= by ? 1 : 0;
    }
    return n;
}

// High quality casts the boxes' shadows on the sand; low quality casts none, but draws a soft
// spot under whatever carries a blob shadow (and high quality draws no such spot).
TEST_F(WindowTest, SunShadowsOnHighQualityAndBlobShadowsOnLow) {
    using Quality = engine::PlayerOptions::Quality;
    const glm::ivec2 size = window_->drawableSize();
    auto frame = [&](Quality quality) {
        game_->step();
        renderer_->render(*game_.engine, size);  // the first frame reads the stored choice
        // Set between two renders: the first takes in the stored quality, which would otherwise
        // replace this one, and the second is the frame that is read back.
        renderer_->scene().setQuality(quality);
        renderer_->render(*game_.engine, size);
        return renderer_->readPixels(size);
    };
    const auto high = frame(Quality::High);
    const auto low = frame(Quality::Low);
    // Read while the low quality frame is still the latest; another frame in between would change
    // its meaning.
    EXPECT_EQ(renderer_->scene().shadowCastersLastFrame(), 0);
    EXPECT_GT(darkerPixels(high, low), 3000) << "the boxes' shadows on the sand";
    EXPECT_EQ(darkerPixels(low, high), 0) << "nothing is darker without sun shadows";

    engine::Object* ball = game_->find("Ball");
    ASSERT_NE(ball, nullptr);
    ball->addComponent<engine::BlobShadow>().radius = 1.5f;
    const auto lowWithBlob = frame(Quality::Low);
    EXPECT_EQ(renderer_->scene().blobsLastFrame(), 1);
    EXPECT_GT(darkerPixels(lowWithBlob, low), 500) << "the spot round the ball's foot";
    const auto highWithBlob = frame(Quality::High);
    EXPECT_EQ(renderer_->scene().blobsLastFrame(), 0);
    // A little slack is left, because the game steps between the two high quality frames.
    EXPECT_LT(darkerPixels(highWithBlob, high), 50) << "no spot where the sun casts shadows";
}

// A second sheet of water over part of the pool does not show: the pool looks the same where the
// two overlap as where there is one.
TEST_F(WindowTest, OverlappingWaterShowsNoSeam) {
    const glm::ivec2 size = window_->drawableSize();
    game_->step();
    renderer_->render(*game_.engine, size);
    const auto single = renderer_->readPixels(size);
    engine::Object& sheet = game_->createObject("Second sheet");
    sheet.transform().setPosition({10.0f, 0.1f, 12.0f});  // the pool's top, its right half
    sheet.transform().setLocalScale({20.0f, 1.0f, 10.0f});
    auto& look = sheet.addComponent<engine::MeshRenderer>();
    look.mesh = engine::Mesh::plane();
    // At 0.85 alpha two blended sheets would let less of the ground through than one, and that is
    // the seam looked for.
    look.material.color = {1.0f, 1.0f, 1.0f, 0.85f};
    look.material.mainTexture = "Water";
    game_->step();
    renderer_->render(*game_.engine, size);
    const auto doubled = renderer_->readPixels(size);
    // (The water drifts a little between the two frames: a few pixels change either way.)
    EXPECT_LT(darkerPixels(doubled, single, 12), 1500);
}

// The player's stored graphics quality is what the next scene is drawn with.
// The settings screen stores the quality; the very next frame draws with it, in the same scene
// and in the scenes after it.
TEST_F(WindowTest, TheStoredQualityIsDrawnFromTheNextFrameOn) {
    using Quality = engine::PlayerOptions::Quality;
    const glm::ivec2 size = window_->drawableSize();
    renderer_->render(*game_.engine, size);
    EXPECT_EQ(renderer_->scene().quality(), Quality::High) << "the shipped default";
    game_->find("Ball")->addComponent<engine::BlobShadow>().radius = 1.5f;
    engine::PlayerOptions options = engine::PlayerOptions::load(game_->settings(), game_->prefs());
    // High is the starting value, so each pick differs from the one before and the renderer has to
    // notice every save. Ending on low also means that the check after the scene change cannot
    // pass by falling back to the default.
    for (const Quality picked : {Quality::Low, Quality::High, Quality::Low}) {
        options.quality = picked;
        options.save(game_->prefs());
        // No game step comes between the save and this render, so the renderer itself must pick up
        // the new choice.
        renderer_->render(*game_.engine, size);
        EXPECT_EQ(renderer_->scene().quality(), picked);
        EXPECT_EQ(renderer_->scene().blobsLastFrame(), picked == Quality::Low ? 1 : 0);
    }
    game_->loadSceneNow(DemoScene::kName);
    renderer_->render(*game_.engine, size);
    EXPECT_EQ(renderer_->scene().quality(), Quality::Low) << "kept into the next scene";
}

// With the sky on, the top of the frame is the sky's zenith blue and the far sand fades into the
// horizon's colour; without it the camera's clear colour stays.
TEST_F(WindowTest, TheSkyReplacesTheClearColourAndTheFogMeetsItsHorizon) {
    const glm::ivec2 size = window_->drawableSize();
    engine::Object* cameraObject = game_->find("Main Camera");
    ASSERT_NE(cameraObject, nullptr);
    auto* found = cameraObject->getComponent<engine::Camera>();
    ASSERT_NE(found, nullptr);
    engine::Camera& camera = *found;
    camera.sky = true;
    game_->step();
    renderer_->render(*game_.engine, size);
    const auto pixels = renderer_->readPixels(size);
    auto at = [&](glm::ivec2 p) {
        const std::size_t i = (static_cast<std::size_t>(p.y) * size.x + p.x) * 4;
        return glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
    };
    const window::SceneLighting& light = renderer_->scene().lighting();
    const glm::vec3 top = at(DemoScene::kSky);
    // The clear colour is blue enough to pass the next check too, so this distance is what shows
    // that the sky was drawn over it.
    EXPECT_GT(glm::distance(top, glm::vec3(camera.clearColor)), 0.05f);
    EXPECT_GT(top.b, top.r + 0.15f) << "a blue sky overhead";
    // The zenith is deeper blue than the horizon, the top of the frame lies between them.
    EXPECT_LT(glm::distance(top, light.skyZenith),
              glm::distance(light.skyHorizon, light.skyZenith));
}

// The fog takes a surface towards the fog's colour by its depth into the view, from none at the
// fog's start to all at its end: a wall halfway is drawn halfway between its own colour and the
// fog's, and one as deep at the side of the picture looks the same as at its middle.
TEST_F(WindowTest, TheFogFollowsTheDepthIntoTheView) {
    const glm::ivec2 size = window_->drawableSize();
    engine::Object* eye = game_->find("Main Camera");
    ASSERT_NE(eye, nullptr);
    eye->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // level, along +Z
    const auto* found = eye->getComponent<engine::Camera>();
    ASSERT_NE(found, nullptr);
    const engine::Camera& camera = *found;
    const window::SceneLighting& light = renderer_->scene().lighting();
    const glm::vec3 from = eye->transform().position();
    const float halfway = (light.fogStart + light.fogEnd) * 0.5f;
    const float halfWidth = halfway * std::tan(glm::radians(camera.fieldOfView) * 0.5f) *
                            static_cast<float>(size.x) / static_cast<float>(size.y);
    struct Wall {
        const char* what;
        glm::vec3 face;  // the middle of the side facing the camera
    };
    const Wall walls[] = {
        {"near, before the fog starts, to the left", from + glm::vec3(-10, 0, 20)},
        {"halfway into the fog", from + glm::vec3(0, 0, halfway)},
        {"as deep, at the side", from + glm::vec3(halfWidth * 0.75f, 0, halfway)},
    };
    for (const Wall& w : walls) {
        engine::Object& wall = game_->createObject(w.what);
        wall.transform().setPosition(w.face + glm::vec3(0, 0, 0.25f));
        wall.transform().setLocalScale({12, 12, 0.5f});
        auto& r = wall.addComponent<engine::MeshRenderer>();
        r.mesh = engine::Mesh::box();
        r.material.color = {0.9f, 0.1f, 0.1f, 1.0f};
    }
    game_->step();
    renderer_->render(*game_.engine, size);  // the first frame reads the stored quality
    renderer_->scene().setQuality(engine::PlayerOptions::Quality::Low);
    renderer_->render(*game_.engine, size);
    const auto pixels = renderer_->readPixels(size);
    const glm::mat4 viewProjection =
        glm::perspective(glm::radians(camera.fieldOfView),
                         static_cast<float>(size.x) / static_cast<float>(size.y), camera.nearPlane,
                         camera.farPlane) *
        window::SceneRenderer::viewMatrix(eye->transform());
    auto colourAt = [&](glm::vec3 world) {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::ivec2 p(static_cast<int>((ndc.x + 1.0f) * 0.5f * static_cast<float>(size.x)),
                           static_cast<int>((1.0f - ndc.y) * 0.5f * static_cast<float>(size.y)));
        const std::size_t i = (static_cast<std::size_t>(p.y) * size.x + p.x) * 4;
        return glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
    };
    const glm::vec3 own = colourAt(walls[0].face);
    const glm::vec3 fog(camera.clearColor);
    EXPECT_GT(glm::distance(own, fog), 0.3f) << "the near wall keeps its colour";
    const glm::vec3 expected = glm::mix(own, fog, 0.5f);
    for (const Wall& w : {walls[1], walls[2]}) {
        const glm::vec3 seen = colourAt(w.face);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(seen[c], expected[c], 4.0f / 255.0f) << w.what << ", channel " << c;
        }
    }
}

}  // namespace

namespace {

// Pixels whose colour differs by more than `by` (sum of channels) between two frames.
int changedPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int by) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        const int d =
            std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        n += d > by ? 1 : 0;
    }
    return n;
}

// A fence along the sand, its posts and rails all of one wood.
void addFence(engine::Engine& game) {
    for (int i = 0; i < 10; ++i) {
        const float x = -9.0f + 2.0f * static_cast<float>(i);
        for (const auto& [at, size] :
             {std::pair{glm::vec3(x, 0.6f, 6.0f), glm::vec3(0.2f, 1.2f, 0.2f)},
              std::pair{glm::vec3(x + 1.0f, 0.9f, 6.0f), glm::vec3(2.0f, 0.15f, 0.1f)}}) {
            engine::Object& part = game.createObject("Fence part");
            part.transform().setPosition(at);
            part.transform().setLocalScale(size);
            auto& look = part.addComponent<engine::MeshRenderer>();
            look.mesh = engine::Mesh::box();
            look.material.mainTexture = "Wood";
        }
    }
}

// Once the demo's shapes, with a fence of twenty parts, have stood still a while they are drawn
// in batches: the fence in one or two draws, and, on either quality, shadows included, the same
// picture.
TEST_F(WindowTest, StillSceneryIsDrawnInFewerDrawsAndLooksTheSame) {
    using Quality = engine::PlayerOptions::Quality;
    const glm::ivec2 size = window_->drawableSize();
    renderer_->render(*game_.engine, size);  // the stored quality is read
    for (const Quality quality : {Quality::High, Quality::Low}) {
        SCOPED_TRACE(quality == Quality::High ? "high" : "low");
        game_->loadSceneNow(DemoScene::kName);
        renderer_->scene().setQuality(quality);
        addFence(*game_.engine);
        renderer_->render(*game_.engine, size);
        const int drawsAlone = renderer_->scene().drawnLastFrame();
        const auto alone = renderer_->readPixels(size);
        for (int i = 0; i <= window::StillScenery::kStillFrames + 1; ++i) {
            renderer_->render(*game_.engine, size);
        }
        EXPECT_GE(renderer_->scene().stillScenery().batchedRenderers(), 26);
        EXPECT_LE(renderer_->scene().drawnLastFrame(), drawsAlone - 18);
        const auto batched = renderer_->readPixels(size);
        EXPECT_LT(changedPixels(alone, batched, 12), size.x * size.y / 1000);
    }
}

// A prop shoved now and then leaves its batch and joins it again each time; the GPU copies of the
// batches it left are let go at once, not kept until the next pruning.
TEST_F(WindowTest, BatchesMadeAnewLetTheirOldCopiesGo) {
    const glm::ivec2 size = window_->drawableSize();
    addFence(*game_.engine);
    engine::Object* crate = game_->find("Tiger box");
    ASSERT_NE(crate, nullptr);
    auto settle = [&] {
        for (int i = 0; i <= window::StillScenery::kStillFrames + 1; ++i) {
            renderer_->render(*game_.engine, size);
        }
    };
    settle();
    const std::size_t uploaded = renderer_->scene().uploadedMeshes();
    for (int shove = 0; shove < 5; ++shove) {
        crate->transform().translate({0.2f, 0.0f, 0.0f});
        settle();
        EXPECT_EQ(renderer_->scene().uploadedMeshes(), uploaded) << "shove " << shove;
    }
}

// On the low quality every actor's soft spot is drawn, and all of them in one draw.
TEST_F(WindowTest, AllBlobShadowsAreOneDraw) {
    using Quality = engine::PlayerOptions::Quality;
    const glm::ivec2 size = window_->drawableSize();
    renderer_->render(*game_.engine, size);  // the stored quality is read
    renderer_->scene().setQuality(Quality::Low);
    auto frame = [&] {
        renderer_->render(*game_.engine, size);
        return std::pair{renderer_->scene().drawnLastFrame(), renderer_->readPixels(size)};
    };
    const auto [drawsBare, bare] = frame();
    const glm::vec3 feet[] = {{-9, 0, 3}, {-3, 0, 7}, {3, 0, 7}, {9, 0, 3}, {0, 0, -5}};
    int spotsBefore = 0;
    std::vector<std::uint8_t> last = bare;
    for (const glm::vec3& at : feet) {
        engine::Object& actor = game_->createObject("Actor");
        actor.transform().setPosition(at);
        actor.addComponent<engine::BlobShadow>().radius = 1.0f;
        const auto [draws, withSpot] = frame();
        EXPECT_EQ(renderer_->scene().blobsLastFrame(), ++spotsBefore);
        EXPECT_EQ(draws, drawsBare + 1) << spotsBefore << " spots";
        EXPECT_GT(darkerPixels(withSpot, last), 300) << "the new spot at " << at.x << ", " << at.z;
        EXPECT_LT(darkerPixels(last, withSpot), 50) << "and every earlier one kept";
        last = withSpot;
    }
}

}  // namespace
