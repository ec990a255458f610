/*
 * Checks which texture names are reported as needed for the first frame. One scene mixes visible
 * meshes and images with ones that are hidden in different ways, and the expected list shows what
 * counts and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Object.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/window/FirstFrameTextures.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

TEST(FirstFrameTextures, NamesWhatTheShownMeshesSkyAndCanvasesDraw) {
    testing_support::TestEngine game;
    auto mesh = [&](const char* object, const char* texture) -> engine::MeshRenderer& {
        auto& r = game->createObject(object).addComponent<engine::MeshRenderer>();
        r.material.mainTexture = texture;
        return r;
    };
    engine::Object& menu = game->createObject("Menu");
    menu.addComponent<engine::Canvas>();
    engine::Object& adScreen = game->createObject("AdScreen");
    // A disabled canvas must hide its images even though the image itself, AdCard, stays enabled.
    adScreen.addComponent<engine::Canvas>().setEnabled(false);
    auto image = [&](const char* object, const char* sprite,
                     engine::Object* canvas = nullptr) -> engine::Image& {
        auto& i = game->createObject(object, canvas != nullptr ? canvas : &menu)
                      .addComponent<engine::Image>();
        i.sprite = sprite;
        return i;
    };
    mesh("Beach", "Sand");
    // An empty texture name must add no entry.
    mesh("Plain", "");
    engine::Object& hidden = game->createObject("Hidden");
    // Hut is switched on, but its inactive parent keeps it from being drawn, so Wood must not be
    // listed.
    hidden.setActive(false);
    game->createObject("Hut", &hidden).addComponent<engine::MeshRenderer>().material.mainTexture =
        "Wood";
    mesh("Switched off", "Rock").setEnabled(false);
    image("Play", "Button");
    image("Shut", "Coin").setEnabled(false);
    image("AdCard", "RoundedRect", &adScreen);
    // Repeats a texture that is already in use; Sand must still be listed once.
    mesh("More sand", "Sand");
    auto& camera = game->createObject("Camera").addComponent<engine::Camera>();
    camera.sky = true;

    // Expects the mesh textures first, then the sky's, then the canvas sprites.
    EXPECT_EQ(window::firstFrameTextures(*game),
              (std::vector<std::string>{"Sand", "Clouds", "Button"}));
    // With the sky off, Clouds alone drops out, which shows that the camera's flag brought it in.
    camera.sky = false;
    EXPECT_EQ(window::firstFrameTextures(*game), (std::vector<std::string>{"Sand", "Button"}));
}

}  // namespace
