/*
 * Drives the game through a window and judges it by what a player would see. A test loads a scene
 * or starts a level, steps frames, looks up on-screen objects by name to get their pixel boxes,
 * and measures those boxes in captured frames. The free helpers turn a capture into one number,
 * such as a mean colour or a count of near-white pixels, and the tests hold it against a threshold
 * or against the same box in another capture. That makes order matter: the reference picture has
 * to be taken before the click or state change it is compared with. The window and the game belong
 * to the fixture's base class, and a second fixture starts its tests past the consent panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "platform/window/SceneRenderer.hpp"
#include "scenes/AdLayerScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/ShopScene.hpp"
#include "scenes/bot/LevelBot.hpp"
#include "tests/e2e/GameWindow.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using e2e::GameWindow;
using e2e::PixelBox;
using levelplay::GamePlayz;
using window::FrameCapture;

// A level without the tutorial panel over the middle of the screen.
constexpr int kLevel = 2;
// The bot catches its first prey well within this many frames.
constexpr int kFramesToCatchOne = 1500;

// The box is half-open: min is included and max is not, so a box from 10 to 14 covers four
// columns. It is first clipped to the shot, which lets callers pass boxes that hang over the edge
// of the screen.
glm::vec3 meanColour(const FrameCapture& shot, const PixelBox& box) {
    // Summed in doubles because a full 1280x720 box can reach 921600 * 255, about 235 million per
    // channel, and a float holds whole numbers exactly only up to about 16.7 million.
    glm::dvec3 sum{0.0};
    long count = 0;
    for (int y = std::max(box.min.y, 0); y < std::min(box.max.y, shot.size.y); ++y) {
        for (int x = std::max(box.min.x, 0); x < std::min(box.max.x, shot.size.x); ++x, ++count) {
            auto [r, g, b] = shot.rgb({x, y});
            sum += glm::dvec3(r, g, b);
        }
    }
    // A box with no pixel on the shot gives black instead of a division by zero.
    return count > 0 ? glm::vec3(sum / static_cast<double>(count)) : glm::vec3(0.0f);
}

// Straight-line distance in RGB with channels from 0 to 255, the unit of the thresholds in the
// tests: (10, 0, 0) and (40, 40, 0) are sqrt(900 + 1600) = 50 apart.
float colourDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b);
}

// Whether what is drawn in the box differs from a band just around it: a button or panel that is
// really on screen stands out from what lies behind it.
bool standsOut(const FrameCapture& shot, const PixelBox& box, float by = 25.0f) {
    // Thickness in pixels of the four strips compared with the inside. They lie above, below, left
    // and right of the box; its corners belong to no strip.
    constexpr int kBand = 12;
    glm::vec3 inside = meanColour(shot, box);
    const PixelBox around[4] = {
        {{box.min.x, box.min.y - kBand}, {box.max.x, box.min.y}},
        {{box.min.x, box.max.y}, {box.max.x, box.max.y + kBand}},
        {{box.min.x - kBand, box.min.y}, {box.min.x, box.max.y}},
        {{box.max.x, box.min.y}, {box.max.x + kBand, box.max.y}},
    };
    // The side that differs most decides, so one contrasting side is enough. A panel that meets
    // something of its own colour on one edge still passes if another edge shows a different
    // background.
    float furthest = 0.0f;
    for (const PixelBox& side : around) {
        furthest = std::max(furthest, colourDistance(inside, meanColour(shot, side)));
    }
    return furthest > by;
}

// White text is drawn with near-white glyphs that the sky, the sand and the panels never have.
int glyphPixels(const FrameCapture& shot, const PixelBox& box) {
    int glyphs = 0;
    for (int y = std::max(box.min.y, 0); y < std::min(box.max.y, shot.size.y); ++y) {
        for (int x = std::max(box.min.x, 0); x < std::min(box.max.x, shot.size.x); ++x) {
            auto [r, g, b] = shot.rgb({x, y});
            // Each channel must pass on its own, so bright but tinted pixels are left out: (255,
            // 240, 200) fails on blue. Gold lettering therefore needs a test of its own.
            glyphs += r > 235 && g > 235 && b > 235 ? 1 : 0;
        }
    }
    return glyphs;
}

// Samples every fifth pixel both ways, 256 * 144 = 36864 points on a 1280x720 shot. Colours that
// fall between the samples are missed, so the result is a lower bound.
std::size_t distinctColours(const FrameCapture& shot) {
    std::set<int> colours;
    for (int y = 0; y < shot.size.y; y += 5) {
        for (int x = 0; x < shot.size.x; x += 5) {
            auto [r, g, b] = shot.rgb({x, y});
            // Packs the three channels into one integer so that a plain set can remove duplicates:
            // (1, 2, 3) becomes 66051.
            colours.insert((r << 16) | (g << 8) | b);
        }
    }
    return colours.size();
}

// Depth first, the root before its children. An object without a renderer is passed over, but its
// children are still visited, so a bare parent can hold the visible meshes.
void forEachRenderer(engine::Object& root, const std::function<void(engine::MeshRenderer&)>& fn) {
    if (auto* r = root.getComponent<engine::MeshRenderer>()) {
        fn(*r);
    }
    for (engine::Transform* child : root.transform().children()) {
        forEachRenderer(child->object(), fn);
    }
}

// The pixel a world point lands on through the camera that draws the frame.
std::optional<glm::ivec2> project(engine::Engine& game, glm::vec3 point, glm::ivec2 screen) {
    engine::Camera* camera = window::SceneRenderer::activeCamera(game);
    // Without an active camera there is no view to project through; callers assert on the optional
    // before using it.
    if (camera == nullptr) {
        return std::nullopt;
    }
    // Both sides are cast before dividing, since 1280 / 720 in integers would be 1 and stretch the
    // projection.
    float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    glm::mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), aspect,
                                            camera->nearPlane, camera->farPlane);
    // Read right to left: the point goes from world space to camera space, then to clip space.
    // This has to use the same field of view, planes and view matrix as the drawn frame, or the
    // pixel will not match the picture.
    glm::vec4 clip = projection * window::SceneRenderer::viewMatrix(camera->object().transform()) *
                     glm::vec4(point, 1.0f);
    // With a perspective projection w is the distance in front of the camera. At zero the division
    // below fails, and behind the camera it would mirror the point onto the screen.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels and flips y, because pixel rows count downwards: (0, 0.5) on a 1280x720
    // screen lands on (640, 180). The result is not clamped, so a point in front of the camera but
    // out of view gives a pixel outside the shot.
    return glm::ivec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.x),
                      (0.5f - ndc.y * 0.5f) * static_cast<float>(screen.y));
}

// Adds to the windowed fixture two lookups that walk the game's whole object list, for the tests
// that check text against the picture it belongs to.
class GameInWindowTest : public e2e::WindowedGameTest {
protected:
    // The names of what the ad overlay draws, which lives across the scenes.
    std::set<std::string> picturesOfTheAdOverlay() {
        // Stays empty when there is no overlay, so nothing is excluded. The result holds names,
        // not objects: a menu object that shares a name with one of the overlay's pictures would
        // be excluded along with it.
        std::set<std::string> names;
        const engine::Object* overlay = game().find("AdOverlay");
        for (const auto& o : game().objects()) {
            if (overlay != nullptr && o->transform().isDescendantOf(overlay->transform())) {
                names.insert(o->name());
            }
        }
        return names;
    }
    // Shows or hides a named object of the scene, whether it is shown now or not.
    bool setShown(std::string_view name, bool shown) {
        for (const auto& o : game().objects()) {
            // An object already marked for removal is skipped, so that a namesake which is going
            // away is not switched in place of the one that stays. Only the first match is
            // changed.
            if (o->name() == name && !o->removalRequested()) {
                o->setActive(shown);
                return true;
            }
        }
        // No such object. Callers assert on this, so a renamed panel fails the test instead of
        // leaving it to check the plain scene.
        return false;
    }
};

TEST_F(GameInWindowTest, TheMainMenuAsksForConsentFirstAndThenShowsItsButtons) {
    game().loadSceneNow("mainmenu1");
    window_->frames(3);
    // Taken before the agree button is pressed, as the reference for what the play button's place
    // looks like while the panel covers it.
    FrameCapture consent = window_->capture();
    GameWindow::keep(consent, "e2e-consent.png");
    EXPECT_GT(distinctColours(consent), 40u) << "the menu is drawn, not a blank screen";
    auto agree = window_->boxOf(scenes::mainmenu::kAgreeButton);
    ASSERT_TRUE(agree.has_value());
    EXPECT_TRUE(standsOut(consent, *agree));
    // The play button has a box even while the consent panel covers it. Keeping that box lets both
    // pictures be measured over the same pixels.
    auto play = window_->boxOf(scenes::mainmenu::kPlayButton);
    ASSERT_TRUE(play.has_value());

    ASSERT_TRUE(window_->click(scenes::mainmenu::kAgreeButton));
    window_->frames(2);
    EXPECT_EQ(game().find(scenes::mainmenu::kPrivacyPanel), nullptr);
    FrameCapture menu = window_->capture();
    GameWindow::keep(menu, "e2e-mainmenu.png");
    EXPECT_TRUE(standsOut(menu, *play));
    EXPECT_GT(colourDistance(meanColour(consent, *play), meanColour(menu, *play)), 10.0f)
        << "the consent panel no longer covers the play button";
    for (const char* button : {"RateButton", "MoreGamesButton", "ExitButton"}) {
        auto box = window_->boxOf(button);
        ASSERT_TRUE(box.has_value()) << button;
        EXPECT_TRUE(standsOut(menu, *box)) << button;
    }

    // The promotion is closed first so that the press below reaches the play button.
    closePromotion();
    ASSERT_TRUE(window_->click(scenes::mainmenu::kPlayButton));
    window_->frames(2);
    EXPECT_EQ(game().activeSceneName(), "InAPp");
}

TEST_F(GameInWindowTest, TheFirstMenuFrameDrawsTexturesPaintedWhileTheWindowOpened) {
    game().loadSceneNow("mainmenu1");
    // Captured straight after the load with no frames stepped, so that it shows the same moment as
    // the first capture of the second window below.
    const FrameCapture paintedInTheFrame = window_->capture();
    // Destroys the fixture's window before the test opens its own. Neither window_ nor game() may
    // be used in this test after this point.
    window_.reset();

    // As `apexhunt play` starts: the menu is there before the window, its textures painting.
    testing_support::TempDir otherData;
    GameWindow started(otherData.path(), "mainmenu1");
    const engine::PrepaintedTextures* ahead = started.session().prepainted();
    ASSERT_NE(ahead, nullptr);
    // The list is taken before anything is drawn. Finding these names in it now is what gives the
    // empty list after the first frame its meaning.
    const std::vector<std::string> listed = ahead->untaken();
    for (const char* name : {"Sand", "Water", "Clouds", "Panel", "Button"}) {
        EXPECT_NE(std::ranges::find(listed, name), listed.end()) << name;
    }
    const FrameCapture first = started.capture();
    GameWindow::keep(first, "e2e-first-menu-frame.png");
    EXPECT_EQ(ahead->untaken(), std::vector<std::string>{})
        << "the first frame drew every texture painted for it";
    // Stops here on a size mismatch, as the comparison of the buffers below is exact: a single
    // differing byte anywhere in the picture fails it.
    ASSERT_EQ(first.size, paintedInTheFrame.size);
    EXPECT_TRUE(first.rgba == paintedInTheFrame.rgba)
        << "the same first frame as one that paints its textures itself";
}

TEST_F(GameInWindowTest, BackAtTheMenuTheConsentGivenLongAgoIsNotDrawnForAFrame) {
    game().loadSceneNow("mainmenu1");
    window_->frames(3);
    // The box is saved now because the button is gone by the time the returning menu is measured
    // at the same place.
    auto agree = window_->boxOf(scenes::mainmenu::kAgreeButton);
    ASSERT_TRUE(agree.has_value());
    FrameCapture consent = window_->capture();
    ASSERT_TRUE(window_->click(scenes::mainmenu::kAgreeButton));
    closePromotion();
    ASSERT_TRUE(window_->click(scenes::mainmenu::kPlayButton));
    closeInterstitial();
    ASSERT_EQ(game().activeSceneName(), "InAPp");

    // The frame of the press loads the menu; the picture drawn straight after is its first.
    window_->session().loop().captureNextFrame();
    ASSERT_TRUE(window_->click(scenes::shop::kHomeButton));
    std::optional<FrameCapture> first = window_->session().loop().takeCapture();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(game().activeSceneName(), "mainmenu1");
    GameWindow::keep(*first, "e2e-menu-return.png");
    EXPECT_EQ(game().find(scenes::mainmenu::kPrivacyPanel), nullptr);
    EXPECT_GT(colourDistance(meanColour(consent, *agree), meanColour(*first, *agree)), 10.0f)
        << "the consent panel's agree button is not on the first picture";
}

// A text laid out off its parent's picture can slide off the screen and nobody notices: every
// text of the menus and of a level's HUD must stand on it, half a line clear of the edges.
TEST_F(GameInWindowTest, EveryMenuTextStandsOnTheScreen) {
    for (const char* scene : {"mainmenu1", "InAPp", "LevelSelect", "Loading", "GamePlay"}) {
        SCOPED_TRACE(scene);
        // The level is entered through startLevel, which takes a level number; the other scenes
        // are loaded by name.
        if (std::string_view(scene) == "GamePlay") {
            startLevel(kLevel);
        } else {
            game().loadSceneNow(scene);
        }
        window_->frames(3);
        const std::vector<e2e::ShownText> texts = window_->shownTexts();
        EXPECT_FALSE(texts.empty());
        for (const e2e::ShownText& t : texts) {
            // For a 40 pixel font the margin is 20, so on the 1280x720 screen the centre must lie
            // within 20..1260 across and 20..700 down. Only the centre is checked here; how far
            // the letters reach is the matter of the tests on parents below.
            const int margin = t.fontPixels / 2;
            EXPECT_TRUE(t.centre.x >= margin && t.centre.x <= 1280 - margin &&
                        t.centre.y >= margin && t.centre.y <= 720 - margin)
                << t.name << " \"" << t.text << "\" at " << t.centre.x << "," << t.centre.y;
        }
    }
}

// Every text of the menus and their dialogs keeps its letters inside the button, panel or tag
// it belongs to, with more than half a letter clear at the sides: a button's rim takes part of
// its edge, and a label that reaches it reads as touching.
TEST_F(GameInWindowTest, EveryMenuTextStaysInsideItsParentWithRoomAtTheSides) {
    // One look at a scene to check: the scene as it loads, or the same scene with one further
    // panel switched on.
    struct View {
        const char* scene;
        const char* opened;  // a panel shown over the scene's first look, if any
    };
    const View views[] = {
        {"mainmenu1", nullptr},
        {"mainmenu1", scenes::mainmenu::kSettingsWindow},
        {"mainmenu1", scenes::mainmenu::kExitWindow},
        {"InAPp", nullptr},
        {"InAPp", scenes::shop::kBuyCanvas},
        {"InAPp", scenes::shop::kNotEnough},
        {"InAPp", "RateWindow"},
        {"LevelSelect", nullptr},
        {"Loading", nullptr},
    };
    for (const View& view : views) {
        SCOPED_TRACE(std::string(view.scene) + " " + (view.opened ? view.opened : ""));
        // The scene is loaded again for each view, even when the one before used the same scene,
        // and the panel is opened only after it has run for some frames.
        game().loadSceneNow(view.scene);
        window_->frames(3);
        if (view.opened != nullptr) {
            ASSERT_TRUE(setShown(view.opened, true));
        }
        // One more frame after the panel is switched on, so the texts are read from a frame in
        // which it was shown.
        window_->frames(1);
        const std::vector<e2e::PlacedText> texts = window_->placedTexts();
        EXPECT_FALSE(texts.empty());
        // Collected anew for each view, because the overlay's contents can differ from one view to
        // the next.
        const std::set<std::string> adPictures = picturesOfTheAdOverlay();
        for (const e2e::PlacedText& t : texts) {
            if (adPictures.contains(t.parentName)) {
                continue;  // the sandbox ad networks' own strips and marks, not the menus'
            }
            const int letter = t.ink.max.y - t.ink.min.y;  // the line's height, near the font size
            // Half the height of the ink, but at least 8 pixels: ink 40 high needs 20 clear on
            // each side, ink 12 high needs 8. In a parent spanning 100 to 300, the first must stay
            // within 120 to 280.
            const int side = std::max(8, letter / 2);
            constexpr int kEdge = 2;
            EXPECT_TRUE(
                t.ink.min.x >= t.parent.min.x + side && t.ink.max.x <= t.parent.max.x - side &&
                t.ink.min.y >= t.parent.min.y + kEdge && t.ink.max.y <= t.parent.max.y - kEdge)
                << t.name << " \"" << t.text << "\" covers " << t.ink.min.x << "," << t.ink.min.y
                << " to " << t.ink.max.x << "," << t.ink.max.y << ", outside " << t.parentName
                << " " << t.parent.min.x << "," << t.parent.min.y << " to " << t.parent.max.x << ","
                << t.parent.max.y << " less " << side << " at the sides";
        }
    }
}

// The pixels that change when an object's meshes are not drawn.
int pixelsDrawnBy(GameWindow& window, engine::Object& root) {
    // Draws the same moment twice, with and without the meshes, and counts the pixels that differ
    // by any amount. Parts hidden behind other things change nothing and are not counted. Redraws
    // are used instead of stepped frames, since movement between the two pictures would be counted
    // too.
    FrameCapture with = window.redraw();
    forEachRenderer(root, [](engine::MeshRenderer& r) { r.setEnabled(false); });
    FrameCapture without = window.redraw();
    // Switches on every renderer the walk reaches without remembering its earlier state, so the
    // object should have them all enabled before the call.
    forEachRenderer(root, [](engine::MeshRenderer& r) { r.setEnabled(true); });
    int differing = 0;
    for (int y = 0; y < with.size.y; ++y) {
        for (int x = 0; x < with.size.x; ++x) {
            differing += with.rgb({x, y}) != without.rgb({x, y}) ? 1 : 0;
        }
    }
    return differing;
}

// Starts each test at the usable main menu, with consent given and the promotion closed, so that
// clicks land on the menu's own buttons.
class MainMenuInWindowTest : public GameInWindowTest {
protected:
    void SetUp() override {
        GameInWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the lines
        // below would go on to use a window that may not exist.
        if (IsSkipped()) {
            return;
        }
        game().loadSceneNow("mainmenu1");
        window_->frames(3);
        // A fatal failure here also keeps the test body from running, so the tests can rely on the
        // panel having been dealt with.
        ASSERT_TRUE(window_->click(scenes::mainmenu::kAgreeButton));
        closePromotion();  // as a player does to reach the menu
        window_->frames(2);
    }
};

TEST_F(MainMenuInWindowTest, ThePredatorLiesOnItsBeachBehindTheMenuAndTheCameraCirclesIt) {
    FrameCapture first = window_->capture();
    GameWindow::keep(first, "e2e-mainmenu-backdrop.png");
    engine::Object* predator = game().find(scenes::mainmenu::kBackdropPredator);
    ASSERT_NE(predator, nullptr);
    EXPECT_GT(pixelsDrawnBy(*window_, *predator), 8000) << "the predator fills the middle";
    EXPECT_GT(distinctColours(first), 400u) << "sand, sea, sky and palms, not a flat panel";

    engine::Camera* camera = window::SceneRenderer::activeCamera(game());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 before = camera->object().transform().position();
    window_->frames(120);  // two seconds
    const glm::vec3 after = camera->object().transform().position();
    EXPECT_GT(glm::distance(before, after), 0.5f);
    // The radius is measured in the ground plane from the world origin, leaving height out. Going
    // from (3, 4) to (0, 5) in x and z moves the camera about 3.2 but keeps the radius at 5, so
    // the pair of checks tells circling from standing still and from drifting away.
    EXPECT_NEAR(glm::length(glm::vec2(after.x, after.z)),
                glm::length(glm::vec2(before.x, before.z)), 0.05f)
        << "round the predator, at the same distance";
    auto at = project(game(), predator->transform().position(), first.size);
    ASSERT_TRUE(at.has_value());
    // Allows x from 440 to 840. The point is projected with the camera where it stands after the
    // two seconds, so this also shows that the camera turned to keep the predator in view.
    EXPECT_NEAR(at->x, 640, 200) << "still in the middle of the view";
}

TEST_F(MainMenuInWindowTest, TheSettingsScreenOpensFromTheMenuAndItsArrowsAnswerClicks) {
    ASSERT_TRUE(window_->click(scenes::mainmenu::kSettingsButton));
    window_->frames(1);
    FrameCapture open = window_->capture();
    GameWindow::keep(open, "e2e-settings.png");
    auto box = window_->boxOf("SettingsWindowBox");
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(standsOut(open, *box));
    auto bar = window_->boxOf("MusicBar");
    ASSERT_TRUE(bar.has_value());
    // Between a half and seven tenths along: filled at the shipped 80 %, empty at 40 %.
    const int width = bar->max.x - bar->min.x;
    // For a bar 200 pixels wide this covers pixels 100 to 140 from its left end. The
    // multiplication comes before the division because 7 / 10 in integers is 0.
    const PixelBox stretch{{bar->min.x + width / 2, bar->min.y},
                           {bar->min.x + width * 7 / 10, bar->max.y}};
    // Has to be read before the clicks, while the bar still reaches past this stretch.
    const glm::vec3 filled = meanColour(open, stretch);

    // Each click takes off ten points, so four bring 80 % down to the 40 % checked below, which
    // leaves the measured stretch empty.
    ASSERT_TRUE(window_->click("MusicDown"));
    ASSERT_TRUE(window_->click("MusicDown"));
    ASSERT_TRUE(window_->click("MusicDown"));
    ASSERT_TRUE(window_->click("MusicDown"));
    FrameCapture lower = window_->capture();
    engine::Object* value = game().find("MusicValue");
    ASSERT_NE(value, nullptr);
    engine::Text* written = value->getComponent<engine::Text>();
    ASSERT_NE(written, nullptr);
    // The text component shows that the value changed; the bar's colour and the glyph count that
    // follow show that the change was drawn.
    EXPECT_EQ(written->text, "40%");
    EXPECT_GT(colourDistance(filled, meanColour(lower, stretch)), 60.0f)
        << "the bar empties as the volume falls";
    auto valueBox = window_->boxOf("MusicValue");
    ASSERT_TRUE(valueBox.has_value());
    EXPECT_GT(glyphPixels(lower, *valueBox), 50);

    // The quality chosen here shows at once, on the beach behind the panel, and in the scenes
    // after it.
    ASSERT_TRUE(window_->click(scenes::mainmenu::kQualityButton));
    window_->frames(1);
    EXPECT_EQ(window_->session().renderer().scene().quality(), engine::PlayerOptions::Quality::Low);
    // The panel is closed before play is pressed. The second quality check after the scene change
    // shows that the choice is kept and not tied to the menu scene.
    ASSERT_TRUE(window_->click(scenes::mainmenu::kSettingsDoneButton));
    ASSERT_TRUE(window_->click(scenes::mainmenu::kPlayButton));
    closeInterstitial();
    ASSERT_EQ(game().activeSceneName(), "InAPp");
    EXPECT_EQ(window_->session().renderer().scene().quality(), engine::PlayerOptions::Quality::Low);
}

TEST_F(MainMenuInWindowTest, TheSettingsScreenClosesWithDone) {
    ASSERT_TRUE(window_->click(scenes::mainmenu::kSettingsButton));
    window_->frames(1);
    ASSERT_TRUE(window_->click(scenes::mainmenu::kSettingsDoneButton));
    EXPECT_EQ(window_->boxOf("SettingsWindowBox"), std::nullopt);
}

TEST_F(MainMenuInWindowTest, TheExitDialogShadesTheWholeMenuAndTakesEveryPress) {
    // The unshaded menu, needed as the reference for the darkening measured on each button.
    FrameCapture menu = window_->capture();
    ASSERT_TRUE(window_->click("ExitButton"));
    window_->frames(1);
    FrameCapture dialog = window_->capture();
    GameWindow::keep(dialog, "e2e-exit.png");
    for (const char* button : {scenes::mainmenu::kPlayButton, scenes::mainmenu::kSettingsButton,
                               "MoreGamesButton", "RateButton", scenes::mainmenu::kVolumeButton}) {
        auto b = window_->boxOf(button);
        ASSERT_TRUE(b.has_value()) << button;
        // Compares mean red only, with the sign kept, so the button must get darker and not merely
        // different: one averaging 200 has to drop below 160.
        EXPECT_GT(meanColour(menu, *b).r - meanColour(dialog, *b).r, 40.0f)
            << button << " is shaded";
    }
    // The click reports success because the button has a place to press, even though the dialog
    // lies over it. Whether the press had an effect shows only in the scene name, after a frame in
    // which a wrongly accepted press could act.
    ASSERT_TRUE(window_->click(scenes::mainmenu::kPlayButton));
    window_->frames(1);
    EXPECT_EQ(game().activeSceneName(), "mainmenu1") << "the shade caught the press";
    ASSERT_TRUE(window_->click("ExitNoButton"));
    EXPECT_EQ(window_->boxOf(scenes::mainmenu::kExitWindow), std::nullopt);
}

TEST_F(GameInWindowTest, TheShopNamesTheSkinAndPricesItInCoins) {
    game().loadSceneNow("InAPp");
    window_->frames(3);
    auto name = window_->boxOf(scenes::shop::kSkinName);
    ASSERT_TRUE(name.has_value());
    FrameCapture free = window_->capture();
    EXPECT_GT(glyphPixels(free, *name), 200) << "the first skin's name is written";
    // The first skin is owned, so the badge is shown and the coin is not. After the next button
    // the two must have changed places.
    ASSERT_TRUE(window_->boxOf(scenes::shop::kOwnedBadge).has_value());
    EXPECT_EQ(window_->boxOf(scenes::shop::kPriceCoin), std::nullopt) << "nothing to pay";

    ASSERT_TRUE(window_->click(scenes::shop::kNextButton));
    window_->frames(60);  // the model's new skin arrives after its turn
    FrameCapture priced = window_->capture();
    GameWindow::keep(priced, "e2e-shop.png");
    EXPECT_EQ(window_->boxOf(scenes::shop::kOwnedBadge), std::nullopt);
    auto coin = window_->boxOf(scenes::shop::kPriceCoin);
    ASSERT_TRUE(coin.has_value());
    // Cuts 8 pixels off every side to keep the surroundings out of the mean: a 40x40 box leaves
    // its inner 24x24.
    const glm::vec3 gold = meanColour(priced, {coin->min + 8, coin->max - 8});
    EXPECT_GT(gold.r, 180.0f);
    // High red with low blue marks gold. A white or grey picture would pass the red check but fail
    // this one.
    EXPECT_LT(gold.b, 120.0f) << "a gold coin beside the price";
    auto price = window_->boxOf("Price");
    ASSERT_TRUE(price.has_value());
    EXPECT_GT(glyphPixels(priced, *price), 80);
}

TEST_F(GameInWindowTest, AnAdCoversTheScreenAndItsCloseButtonSkipsIt) {
    game().loadSceneNow("mainmenu1");
    window_->frames(3);
    auto* clients = game().services().find<adclients::AdClients>();
    ASSERT_NE(clients, nullptr) << "the menu brings the ad layer";
    FrameCapture before = window_->capture();
    // These locals are captured by reference in the callbacks below, so they must outlive the
    // presentation. The test closes the ad before it ends.
    int rewards = 0;
    std::vector<bool> closes;
    adclients::AdScreen::Presentation video;
    video.ad = {"AdMob", adclients::AdKind::RewardedVideo, "unit", 5.0};
    video.onWatchedToEnd = [&] { ++rewards; };
    // A list records both how often the ad closed and with what result, so the comparison with
    // {false} further down also catches a second close.
    video.onClosed = [&](bool rewarded) { closes.push_back(rewarded); };
    clients->screen().present(std::move(video));

    window_->frames(30);
    FrameCapture ad = window_->capture();
    GameWindow::keep(ad, "e2e-ad.png");
    auto card = window_->boxOf("AdCard");
    ASSERT_TRUE(card.has_value());
    EXPECT_GT(colourDistance(meanColour(before, *card), meanColour(ad, *card)), 30.0f);
    auto countdown = window_->boxOf("AdCountdown");
    ASSERT_TRUE(countdown.has_value());
    EXPECT_GT(glyphPixels(ad, *countdown), 100);
    // Consent has not been given in this test, so a press that got through the ad would remove the
    // panel. Finding it still there shows that the ad took the press.
    ASSERT_TRUE(window_->click(scenes::mainmenu::kAgreeButton));
    EXPECT_NE(game().find(scenes::mainmenu::kPrivacyPanel), nullptr)
        << "the consent panel under the ad cannot be touched";
    EXPECT_TRUE(closes.empty());

    ASSERT_TRUE(window_->click("AdClose"));
    window_->frames(1);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(rewards, 0) << "a skipped video pays nothing";
    EXPECT_EQ(window_->boxOf("AdCard"), std::nullopt);
}

TEST_F(GameInWindowTest, ALevelShowsThePredatorAndTheHud) {
    startLevel(kLevel);
    FrameCapture shot = window_->capture();
    GameWindow::keep(shot, "e2e-level.png");

    auto health = window_->boxOf("HealthBar");
    ASSERT_TRUE(health.has_value());
    // The 4 pixel inset keeps the bar's outer edge out of the mean.
    glm::vec3 bar = meanColour(shot, {health->min + 4, health->max - 4});
    EXPECT_GT(bar.r, 150.0f) << "the full health bar is red";
    EXPECT_LT(bar.g, 80.0f);
    for (const char* hud : {"Joystick", "PauseBtn", "RunBtn"}) {
        auto box = window_->boxOf(hud);
        ASSERT_TRUE(box.has_value()) << hud;
        EXPECT_TRUE(standsOut(shot, *box)) << hud;
    }
    auto counter = window_->boxOf("EnemyCount");
    ASSERT_TRUE(counter.has_value());
    EXPECT_GT(glyphPixels(shot, *counter), 100) << "the kills still needed are written";

    // The predator is what changes when its meshes are not drawn, and where the camera sees it.
    engine::Object* predator = game().findWithTag("Player");
    ASSERT_NE(predator, nullptr);
    FrameCapture with = window_->redraw();
    forEachRenderer(*predator, [](engine::MeshRenderer& r) { r.setEnabled(false); });
    FrameCapture without = window_->redraw();
    forEachRenderer(*predator, [](engine::MeshRenderer& r) { r.setEnabled(true); });
    // Starts inside out, with min at the far corner and max at zero, so the first differing pixel
    // sets both: a change at (600, 300) makes each of them (600, 300). Unlike the other boxes
    // here, max ends up on the last changed pixel and not one past it.
    PixelBox changed{with.size, {0, 0}};
    int differing = 0;
    for (int y = 0; y < with.size.y; ++y) {
        for (int x = 0; x < with.size.x; ++x) {
            if (with.rgb({x, y}) != without.rgb({x, y})) {
                ++differing;
                changed.min = glm::min(changed.min, {x, y});
                changed.max = glm::max(changed.max, {x, y});
            }
        }
    }
    EXPECT_GT(differing, 2000) << "the predator fills a good part of the view";
    auto at = project(game(), predator->transform().position(), with.size);
    ASSERT_TRUE(at.has_value());
    // The 60 pixels of slack are there because an object's position need not fall on one of its
    // drawn pixels.
    EXPECT_GE(at->x, changed.min.x - 60);
    EXPECT_LE(at->x, changed.max.x + 60);
    EXPECT_GE(at->y, changed.min.y - 60);
    EXPECT_LE(at->y, changed.max.y + 60);
}

TEST_F(GameInWindowTest, TheOnScreenStickSteersThePredator) {
    startLevel(kLevel);
    auto stick = window_->boxOf("Joystick");
    ASSERT_TRUE(stick.has_value());
    engine::Object* predator = game().findWithTag("Player");
    ASSERT_NE(predator, nullptr);
    const glm::vec3 start = predator->transform().position();
    const glm::ivec2 centre = stick->centre();
    // Half the width of the stick: a box 120 pixels wide gives a reach of 60, so the move below
    // ends at the upper rim.
    const int reach = (stick->max.x - stick->min.x) / 2;

    // Press, move and release are sent separately, since a click would let go at once. The press
    // must land on the stick before the pointer moves, and up is negative y in window pixels.
    GameWindow::mouseDown(centre);
    GameWindow::mouseMove(centre - glm::ivec2(0, reach), {0, -reach});  // pushed all the way up
    window_->frames(30);
    EXPECT_FLOAT_EQ(game().input().axis("Vertical"), 1.0f);
    EXPECT_NEAR(game().input().axis("Horizontal"), 0.0f, 1e-4f);
    EXPECT_GT(glm::length(predator->transform().position() - start), 1.0f)
        << "the predator walks while the stick is held";
    FrameCapture held = window_->capture();
    GameWindow::keep(held, "e2e-stick.png");
    auto knob = window_->boxOf("Knob");
    ASSERT_TRUE(knob.has_value());
    // Asks for only a third of the reach: with a reach of 60 the knob's centre has to be more than
    // 20 pixels above the stick's.
    EXPECT_LT(knob->centre().y, centre.y - reach / 3) << "the knob follows the pointer";

    // Released where the pointer was moved to, then one frame is stepped so that the game can
    // bring the axis back to zero.
    GameWindow::mouseUp(centre - glm::ivec2(0, reach));
    window_->frames(1);
    EXPECT_FLOAT_EQ(game().input().axis("Vertical"), 0.0f);
}

TEST_F(GameInWindowTest, AClickOnThePauseButtonShowsThePausePanel) {
    startLevel(kLevel);
    FrameCapture playing = window_->capture();
    ASSERT_TRUE(window_->click("PauseBtn"));
    window_->frames(2);
    // The game's own state is checked before the picture, so a failure tells whether the panel did
    // not open or was not drawn.
    ASSERT_TRUE(levelplay::isActive(GamePlayz::ins->WinPause));
    FrameCapture paused = window_->capture();
    GameWindow::keep(paused, "e2e-pause.png");

    auto panel = window_->boxOf("WinPause");
    ASSERT_TRUE(panel.has_value());
    EXPECT_GT(colourDistance(meanColour(playing, *panel), meanColour(paused, *panel)), 20.0f);
    for (const char* button : {"ResumeButton", "PauseReplayButton", "PauseHomeButton"}) {
        auto box = window_->boxOf(button);
        ASSERT_TRUE(box.has_value()) << button;
        EXPECT_TRUE(standsOut(paused, *box)) << button;
    }

    ASSERT_TRUE(window_->click("ResumeButton"));
    window_->frames(1);
    EXPECT_FALSE(levelplay::isActive(GamePlayz::ins->WinPause));
}

TEST_F(GameInWindowTest, TheWinPanelAppearsAfterTheBotWinsALevel) {
    startLevel(kLevel);
    // This counts the kills still needed, so setting it to 1 makes the next catch finish the
    // level. It has to follow startLevel, which sets up the running level.
    GamePlayz::ins->countEnemies = 1;  // one catch wins
    scenes::bot::LevelBot bot(game());
    int frame = 0;
    // Stops at the win or at the frame limit. The counter is declared outside the loop so that the
    // assertion can report how long the bot tried.
    for (; frame < kFramesToCatchOne && !levelplay::isActive(GamePlayz::ins->WinLevelUp); ++frame) {
        // The bot acts before the frame is run, so the frame that follows uses what it decided.
        bot.beforeFrame();
        window_->frames(1);
    }
    ASSERT_TRUE(levelplay::isActive(GamePlayz::ins->WinLevelUp)) << "after " << frame << " frames";
    window_->frames(2);
    FrameCapture won = window_->capture();
    GameWindow::keep(won, "e2e-win.png");
    auto panel = window_->boxOf("WinLevelUp");
    ASSERT_TRUE(panel.has_value());
    EXPECT_TRUE(standsOut(won, *panel));
    for (const char* button : {"NextButton", "HomeButtonSuccess", "RateButton"}) {
        auto box = window_->boxOf(button);
        ASSERT_TRUE(box.has_value()) << button;
        EXPECT_TRUE(standsOut(won, *box)) << button;
    }
    EXPECT_EQ(window_->boxOf("Joystick"), std::nullopt) << "the controls are put away";
}

// Every HUD text, on every panel of a level, keeps its letters inside the panel, button or
// screen it belongs to, clear of the edge.
TEST_F(GameInWindowTest, EveryLevelTextStaysInsideItsParentWithPadding) {
    constexpr int kPadding = 4;
    // Takes a pointer to a panel member and returns a function that opens that panel on whichever
    // level it is given. The lookup has to wait because the table is built before the levels are
    // started. An empty reference is ignored, leaving the plain HUD to be checked.
    auto showPanel = [](engine::Ref<engine::Object> GamePlayz::*panel) {
        return [panel](GamePlayz& level) {
            if (engine::Object* o = (level.*panel).get()) {
                o->setActive(true);
            }
        };
    };
    // A level to start and what to do to it before its texts are measured.
    struct Screen {
        const char* what;
        int level;
        std::function<void(GamePlayz&)> show;  // none: the HUD as the level starts
    };
    const Screen screens[] = {
        {"the tutorial", 1, nullptr},
        {"the attack hint", 3, nullptr},
        {"the win panel", 2, showPanel(&GamePlayz::WinLevelUp)},
        {"the fail panel", 2, showPanel(&GamePlayz::WinFailed)},
        {"the pause panel", 2, showPanel(&GamePlayz::WinPause)},
        {"the revive offer", 2,
         [](GamePlayz& level) {
             if (auto* health = level.players[0]->getComponent<levelplay::PlayerHealth>()) {
                 health->currentHealth = 0.0f;  // it dies at its next frame: the offer opens
             }
         }},
    };
    int shot = 0;
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.what);
        startLevel(screen.level);
        // An empty std::function tests false here; calling it would throw std::bad_function_call.
        if (screen.show) {
            screen.show(*GamePlayz::ins.get());
        }
        // Two frames, because the revive offer opens only when the player's health is handled in a
        // frame after it is set to zero.
        window_->frames(2);
        GameWindow::keep(window_->capture(), "e2e-texts-" + std::to_string(++shot) + ".png");
        const std::vector<e2e::PlacedText> texts = window_->placedTexts();
        // Guards against passing with hardly any text on screen, when the loop below would have
        // little to check.
        EXPECT_GT(texts.size(), 5u);
        for (const e2e::PlacedText& t : texts) {
            // The same padding applies on all four sides, unlike the menu test's margin that grows
            // with the letters. In a parent spanning 100 to 300, ink from 104 to 296 just passes.
            EXPECT_TRUE(t.ink.min.x >= t.parent.min.x + kPadding &&
                        t.ink.max.x <= t.parent.max.x - kPadding &&
                        t.ink.min.y >= t.parent.min.y + kPadding &&
                        t.ink.max.y <= t.parent.max.y - kPadding)
                << t.name << " \"" << t.text << "\" covers " << t.ink.min.x << "," << t.ink.min.y
                << " to " << t.ink.max.x << "," << t.ink.max.y << " in " << t.parentName << " "
                << t.parent.min.x << "," << t.parent.min.y << " to " << t.parent.max.x << ","
                << t.parent.max.y;
        }
    }
}

TEST_F(GameInWindowTest, ACatchShowsTheChompTheBurstAndTheCountFlyingOut) {
    startLevel(kLevel);
    const int before = GamePlayz::ins->countEnemies;
    scenes::bot::LevelBot bot(game());
    int frame = 0;
    for (; frame < kFramesToCatchOne && GamePlayz::ins->countEnemies == before; ++frame) {
        bot.beforeFrame();
        window_->frames(1);
    }
    // The loop ends on any change of the count; this requires that it fell, and also fails if the
    // frame limit was reached without a catch.
    ASSERT_LT(GamePlayz::ins->countEnemies, before) << "after " << frame << " frames";
    // The effects are checked while they play: the burst, the flying count and the lunge are all
    // expected to be under way 8 frames after the catch.
    window_->frames(8);
    FrameCapture shot = window_->capture();
    GameWindow::keep(shot, "e2e-catch.png");
    auto flyOut = window_->boxOf("KillFlyOut");
    ASSERT_TRUE(flyOut.has_value()) << "the count flies out";
    int yellow = 0;
    for (int y = flyOut->min.y; y < flyOut->max.y; ++y) {
        for (int x = flyOut->min.x; x < flyOut->max.x; ++x) {
            auto [r, g, b] = shot.rgb({x, y});
            // Gold needs strong red and green with weak blue: (255, 200, 60) counts, white fails
            // on blue and grass green fails on red.
            yellow += r > 200 && g > 170 && b < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 150) << "in gold letters";
    engine::Object* burst = game().find("Blood");
    ASSERT_NE(burst, nullptr) << "the catch throws up a burst";
    // With no parent the burst keeps its place in the world and does not move along with the
    // predator.
    EXPECT_EQ(burst->transform().parent(), nullptr) << "it plays out where the catch happened";
    engine::Object* predator = game().findWithTag("Player");
    ASSERT_NE(predator, nullptr);
    // The lunge moves the predator's first child relative to the predator, so it is read from that
    // child's local position; the predator's own position would mix in its walking.
    engine::Object* body = predator->transform().children().front() != nullptr
                               ? &predator->transform().children().front()->object()
                               : nullptr;
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->transform().localPosition().z, 0.1f) << "the predator lunges at its catch";
}

TEST_F(GameInWindowTest, AHitFlashesTheEdgesOfTheViewRed) {
    startLevel(3);  // an attack level: the health does not drain
    FrameCapture calm = window_->capture();
    engine::Object* predator = game().findWithTag("Player");
    ASSERT_NE(predator, nullptr);
    auto* health = predator->getComponent<levelplay::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    health->DamagePlayer(25.0f);
    window_->frames(1);
    FrameCapture hit = window_->capture();
    GameWindow::keep(hit, "e2e-hit.png");
    // The view's corners (below the HUD) turn red; the middle, where the predator is, does not.
    const PixelBox corner{{20, 600}, {120, 700}};
    const PixelBox middle{{600, 330}, {680, 390}};
    const glm::vec3 before = meanColour(calm, corner);
    const glm::vec3 after = meanColour(hit, corner);
    // Compares red minus green, so a change in overall brightness does not pass for a flash. A
    // corner going from (90, 100, 60) to (150, 100, 60) moves from -10 to 50, past the required
    // 30.
    EXPECT_GT(after.r - after.g, before.r - before.g + 40.0f);
    EXPECT_LT(colourDistance(meanColour(calm, middle), meanColour(hit, middle)), 30.0f);
}

TEST_F(GameInWindowTest, TheSpitIsSeenInFlightWithItsTrail) {
    startLevel(3);
    // Pressed and released with no frame in between, so the game has to notice the tap at its next
    // frame.
    game().input().pressKey(engine::Key::K);
    game().input().releaseKey(engine::Key::K);
    engine::Object* spit = nullptr;
    // Steps one frame at a time and stops as soon as the projectile exists, so the frames stepped
    // after it count from its launch, however long the attack takes to begin.
    for (int frame = 0; frame < 60 && spit == nullptr; ++frame) {
        window_->frames(1);
        spit = game().find("AttackProjectile");
    }
    ASSERT_NE(spit, nullptr);
    window_->frames(14);  // some metres out
    FrameCapture shot = window_->capture();
    GameWindow::keep(shot, "e2e-spit.png");
    auto at = project(game(), spit->transform().position(), shot.size);
    ASSERT_TRUE(at.has_value());
    // Venom green round the spit and along the trail behind it, towards the predator.
    int green = 0;
    for (int y = at->y - 60; y < at->y + 60; ++y) {
        for (int x = at->x - 60; x < at->x + 60; ++x) {
            // The projected pixel can lie near or past the edge, so parts of the 120x120 square
            // that are off the shot are skipped.
            if (x >= 0 && y >= 0 && x < shot.size.x && y < shot.size.y) {
                auto [r, g, b] = shot.rgb({x, y});
                // The red range sets the yellowish venom apart from plain green: (150, 220, 60)
                // counts, while (60, 200, 60) does not.
                green += g > 180 && r > 100 && r < 220 && b < 110 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(green, 200);
}

TEST_F(GameInWindowTest, TheMiniMapDrawsTheGroundUnderItsMarkers) {
    startLevel(4);  // the village: grass with dirt paths
    auto frame = window_->boxOf("MapFrame");
    ASSERT_TRUE(frame.has_value());
    auto grassy = [&frame](const FrameCapture& shot) {
        int grass = 0;
        for (int y = frame->min.y; y < frame->max.y; ++y) {
            for (int x = frame->min.x; x < frame->max.x; ++x) {
                auto [r, g, b] = shot.rgb({x, y});
                // Green must lead both other channels by more than 40, which leaves out grey, dirt
                // and water: (80, 160, 70) counts, (40, 90, 160) does not.
                grass += g > 130 && g > r + 40 && g > b + 40 ? 1 : 0;
            }
        }
        return grass;
    };
    FrameCapture shot = window_->capture();
    GameWindow::keep(shot, "e2e-minimap.png");
    const int withPicture = grassy(shot);
    EXPECT_GT(withPicture, 8000) << "most of the circle is the village's grass";

    // The ground moves with the predator: at the village pond's west shore, facing north, the
    // map just right of its middle is water.
    engine::Object* predator = game().findWithTag("Player");
    ASSERT_NE(predator, nullptr);
    auto waterEast = [&frame](const FrameCapture& picture) {
        // An 8x8 patch whose centre is 18 pixels right of the map's middle, clear of the middle
        // itself.
        const glm::ivec2 east = frame->centre() + glm::ivec2(18, 0);
        const glm::vec3 c = meanColour(picture, {east - 4, east + 4});
        return c.b > c.g && c.b > c.r + 60.0f;
    };
    // Needed as the counterpart of the later check: if the patch were already blue here, finding
    // water after the move would prove nothing.
    EXPECT_FALSE(waterEast(shot));
    predator->transform().setPosition({37.0f, 0.0f, 50.0f});
    // glm::quat takes w first, so this is the identity rotation. The heading is fixed because the
    // patch to the right is expected to show what lies east.
    predator->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(waterEast(window_->redraw()));

    engine::Object* view = game().find("MiniMap");
    ASSERT_NE(view, nullptr);
    auto* map = view->getComponent<minimap::MiniMap>();
    ASSERT_NE(map, nullptr);
    // Done last, as nothing puts the picture back. The markers and the frame stay, so the
    // remaining green shows how much of the earlier count came from the ground: with 9000 before,
    // fewer than 900 may be left.
    map->picture = nullptr;
    FrameCapture bare = window_->redraw();
    GameWindow::keep(bare, "e2e-minimap-bare.png");
    EXPECT_LT(grassy(bare), withPicture / 10) << "without a picture, no ground";
}

}  // namespace
