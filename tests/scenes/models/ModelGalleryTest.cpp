/*
 * Draws the models in a real window and measures how many pixels change when one of them is
 * hidden. The suite shares one display, while each test gets its own window, renderer and engine.
 * A test puts down the floor and camera, places its models, draws a reference picture, switches a
 * model off, draws again and hands both pictures to changedPixels. Without a display or a window
 * the tests are skipped and do not fail. The models must be placed before the reference picture is
 * drawn, as the later pictures are compared with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/window/PngWriter.hpp"
#include "platform/window/Renderer.hpp"
#include "platform/window/Window.hpp"
#include "scenes/models/Bounds.hpp"
#include "scenes/models/Buildings.hpp"
#include "scenes/models/Creatures.hpp"
#include "scenes/models/Person.hpp"
#include "scenes/models/Plants.hpp"
#include "scenes/models/Props.hpp"
#include "scenes/models/Vehicles.hpp"
#include "tests/support/TestEngine.hpp"
#include "tests/support/XvfbDisplay.hpp"

// Every model on a sand floor, drawn by the game's renderer in a window on a private Xvfb (or on
// $DISPLAY when set); $APEX_SCREENSHOT_DIR keeps the pictures for a person to look at.
namespace {

// build fills an object that place has already moved to at and turned by yaw about the Y axis.
struct Exhibit {
    const char* name;
    std::function<void(engine::Object&)> build;
    glm::vec3 at;
    float yaw;  // degrees
};

// The rider is a child of the vehicle, so seat is in the vehicle's own space and the rider follows
// wherever the vehicle is placed and turned. look is the seed for the person's appearance.
void seatRider(engine::Object& vehicle, glm::vec3 seat, std::uint32_t look) {
    engine::Object& rider = vehicle.engine().createObject("Rider", &vehicle);
    rider.transform().setLocalPosition(seat);
    models::buildPerson(rider, models::PersonLook::fromSeed(look), models::PersonPose::Seated);
}

class ModelGalleryTest : public ::testing::Test {
protected:
    // A display of our own unless the run brings one (a person watching on the desktop).
    static void SetUpTestSuite() {
        const char* display = std::getenv("DISPLAY");
        // A DISPLAY that is set but empty counts as none, here and in SetUp.
        if (display == nullptr || *display == '\0') {
            display_ = testing_support::XvfbDisplay::startForTests();
        }
    }
    // Runs after the last test's fixture is gone, so no window is still open on the display when
    // it stops.
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        // Asked again after SetUpTestSuite: if the variable is still empty, no private display
        // came up. GTEST_SKIP leaves SetUp and the test body does not run, so window_ and
        // renderer_ can stay null.
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display and Xvfb is not installed";
        }
        try {
            window_ = std::make_unique<window::Window>(window::WindowOptions{
                .title = "Models", .width = kWidth, .height = kHeight, .vsync = false});
        } catch (const window::WindowError& e) {
            // A display that can't give us a window is a matter of the machine, so it skips too.
            // Exceptions of other types still fail the test.
            GTEST_SKIP() << e.what();
        }
        // Built from the window's GL functions, so the window has to exist first.
        renderer_ = std::make_unique<window::Renderer>(window_->gl(), window::RendererOptions{});
    }

    engine::Object& place(const Exhibit& e) {
        engine::Object& root = game_->createObject(e.name);
        root.transform().setPosition(e.at);
        root.transform().setRotation(
            glm::angleAxis(glm::radians(e.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
        e.build(root);
        return root;
    }

    // eye and target must differ, and the line between them must not be vertical: normalize would
    // divide by zero in the first case, and in the second the up vector would give no sideways
    // direction.
    void floorAndCamera(glm::vec3 eye, glm::vec3 target) {
        engine::Object& floor = game_->createObject("Floor");
        floor.transform().setLocalScale({200.0f, 1.0f, 200.0f});
        auto& sand = floor.addComponent<engine::MeshRenderer>();
        sand.mesh = engine::Mesh::plane();
        sand.material.color = glm::vec4(0.93f, 0.84f, 0.6f, 1.0f);
        sand.material.mainTexture = "Sand";
        engine::Object& camera = game_->createObject("Camera");
        camera.addComponent<engine::Camera>();
        camera.transform().setPosition(eye);
        // The LH variant turns +Z onto the view direction, which makes +Z the camera's forward
        // axis.
        camera.transform().setRotation(
            glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    std::vector<std::uint8_t> draw() {
        // The pixels are read straight after rendering, at the same drawable size, which can
        // differ from the size asked for in the window options.
        renderer_->render(*game_.engine, window_->drawableSize());
        return renderer_->readPixels(window_->drawableSize());
    }

    // Does nothing unless the directory variable is set, so an ordinary run writes no files.
    void keep(const std::string& name, const std::vector<std::uint8_t>& pixels) const {
        const char* dir = std::getenv("APEX_SCREENSHOT_DIR");
        if (dir != nullptr && *dir != '\0') {
            const glm::ivec2 size = window_->drawableSize();
            window::PngWriter::write(std::filesystem::path(dir) / name, size.x, size.y, pixels);
        }
    }

    static int changedPixels(const std::vector<std::uint8_t>& a,
                             const std::vector<std::uint8_t>& b) {
        int changed = 0;
        for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            // The bytes are widened to int before subtracting, so a darker pixel gives a negative
            // difference and not a wrapped one. Alpha is ignored. Changes of (8, 8, 8) add up to
            // 24 and don't count; (9, 8, 8) does. The threshold keeps faint shading differences
            // out of the count.
            const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                          std::abs(a[i + 2] - b[i + 2]);
            changed += d > 24 ? 1 : 0;
        }
        return changed;
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    testing_support::TestEngine game_;
    static inline std::unique_ptr<testing_support::XvfbDisplay> display_;
    // Declared before renderer_, so it is destroyed after it: members go in reverse order, and the
    // renderer uses this window's GL.
    std::unique_ptr<window::Window> window_;
    std::unique_ptr<window::Renderer> renderer_;
};

// Each model, hidden, leaves a gap in the picture: it is drawn, faces the camera with its outside
// and is big enough to be seen from where a player stands.
TEST_F(ModelGalleryTest, EveryModelShowsUpInThePicture) {
    // The camera stands at z = 14 and looks towards -Z. The hut, palm and jungle tree are at z -9
    // and -10 and the low props at 3 to 4, so the tall models don't hide the small ones.
    const std::vector<Exhibit> exhibits = {
        {"predator",
         [](engine::Object& r) { models::buildPredator(r, "SkinGreen"); },
         {-6.0f, 0.0f, 0.0f},
         60.0f},
        {"wolf", [](engine::Object& r) { models::buildWolf(r); }, {-2.5f, 0.0f, -1.0f}, -30.0f},
        {"person",
         [](engine::Object& r) { models::buildPerson(r, models::PersonLook::fromSeed(1)); },
         {-1.0f, 0.0f, -1.5f},
         180.0f},
        {"jet ski",
         [](engine::Object& r) {
             models::buildJetSki(r, {0.9f, 0.3f, 0.3f, 1.0f});
             seatRider(r, models::jetSkiSeat(), 4);
         },
         {1.5f, 0.0f, 0.5f},
         120.0f},
        {"bike",
         [](engine::Object& r) {
             models::buildBike(r, {0.2f, 0.5f, 0.9f, 1.0f});
             seatRider(r, models::bikeSeat(), 6);
         },
         {4.5f, 0.0f, 0.0f},
         -120.0f},
        {"ball", [](engine::Object& r) { models::buildBall(r); }, {-3.5f, 0.0f, 3.0f}, 0.0f},
        {"crate", [](engine::Object& r) { models::buildCrate(r); }, {-1.5f, 0.0f, 3.5f}, 20.0f},
        {"fence", [](engine::Object& r) { models::buildFence(r); }, {1.0f, 0.0f, 3.5f}, 0.0f},
        {"rock", [](engine::Object& r) { models::buildRock(r, 2); }, {4.0f, 0.0f, 4.0f}, 0.0f},
        {"bush", [](engine::Object& r) { models::buildBush(r, 1); }, {7.0f, 0.0f, 3.0f}, 0.0f},
        {"hut", [](engine::Object& r) { models::buildHut(r); }, {-9.0f, 0.0f, -10.0f}, 20.0f},
        {"palm", [](engine::Object& r) { models::buildPalmTree(r); }, {-2.0f, 0.0f, -9.0f}, 0.0f},
        {"jungle tree",
         [](engine::Object& r) { models::buildJungleTree(r, 0); },
         {6.0f, 0.0f, -10.0f},
         0.0f},
    };
    floorAndCamera({0.0f, 5.0f, 14.0f}, {0.0f, 1.5f, -2.0f});
    std::vector<engine::Object*> roots;
    for (const Exhibit& e : exhibits) {
        roots.push_back(&place(e));
    }
    // The reference picture with everything in it; each later picture differs from it by one
    // hidden model.
    const auto all = draw();
    keep("model-gallery.png", all);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        SCOPED_TRACE(exhibits[i].name);
        roots[i]->setActive(false);
        const auto without = draw();
        // Switched back on before the next round. Otherwise the gaps would add up, and a model
        // that draws nothing would pass on the pixels of those hidden before it.
        roots[i]->setActive(true);
        // 400 of the 921,600 pixels in a 1280 by 720 picture.
        EXPECT_GT(changedPixels(all, without), 400);
    }
}

// The predator as the level's follow camera sees it: behind, above and a few metres back.
TEST_F(ModelGalleryTest, PredatorFromTheFollowCamera) {
    // Models face +Z, so an eye at z = -7 looks at the predator's tail end.
    floorAndCamera({0.0f, 3.5f, -7.0f}, {0.0f, 1.2f, 0.0f});
    engine::Object& predator =
        place({"predator",
               [](engine::Object& r) { models::buildPredator(r, "SkinGreen"); },
               {0.0f, 0.0f, 0.0f},
               0.0f});
    // Has to be drawn before the predator is switched off.
    const auto with = draw();
    keep("model-predator.png", with);
    predator.setActive(false);
    // From behind it still covers a good patch of the view: a hundredth of the screen at least.
    EXPECT_GT(changedPixels(with, draw()), kWidth * kHeight / 100);
}

}  // namespace
