#include "scenes/MainMenuScene.hpp"

#include "ads/Ad.hpp"
#include "ads/FbAnalytics.hpp"
#include "levelplay/small/RotateCameraAround.hpp"
#include "menus/MainMenu.hpp"
#include "menus/privacy.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "scenes/MenuWidgets.hpp"

namespace scenes {
namespace {

using widgets::button;
using widgets::call;

constexpr int kMenuPlacement = 0;

// A slowly circling view of the beach behind the menu.
void buildBackdrop(engine::Engine& engine) {
    engine::Object& beach = engine.createObject("MenuBeach");
    auto& sand = beach.addComponent<engine::MeshRenderer>();
    sand.mesh = engine::Mesh::plane();
    sand.material.mainTexture = "Sand";
    beach.transform().setLocalScale({60.0f, 1.0f, 60.0f});

    engine::Object& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition({0.0f, 6.0f, -18.0f});
    auto& orbit = beach.addComponent<levelplay::RotateCameraAround>();
    orbit.cam = camera.ref();
    orbit.speed = 6.0f;
}

void buildMenu(engine::Engine& engine, engine::Object& ui) {
    engine::Object& holder = engine.createObject("MainMenu");
    auto& menu = holder.addComponent<menus::MainMenu>();

    engine::Object& mainPanel =
        widgets::panel(engine, ui, "MainPanel", {0.0f, 0.0f}, {1280.0f, 720.0f});
    // As wide as the panel, so that the title stays on one line.
    widgets::text(engine, mainPanel, "Title", "APEX HUNT", {0.0f, 250.0f}, 72).rect.size.x = 900.0f;
    // Leaving the menu through play brings the menu's interstitial (placement 0).
    button(engine, mainPanel, mainmenu::kPlayButton, "PLAY", {0.0f, 60.0f},
           call(menu, &menus::MainMenu::play), "Button", {300.0f, 90.0f})
        .object()
        .addComponent<ads::Ad>()
        .argu = kMenuPlacement;
    button(engine, mainPanel, "RateButton", "RATE", {-260.0f, -80.0f},
           call(menu, &menus::MainMenu::rate));
    button(engine, mainPanel, "MoreGamesButton", "MORE GAMES", {0.0f, -80.0f},
           call(menu, &menus::MainMenu::moregames));
    button(engine, mainPanel, "ExitButton", "EXIT", {260.0f, -80.0f},
           call(menu, &menus::MainMenu::ExitWindow));
    engine::Button& volume = button(engine, mainPanel, mainmenu::kVolumeButton, "",
                                    {560.0f, 290.0f}, call(menu, &menus::MainMenu::triggerAudio),
                                    menus::MainMenu::kVolumeOnSprite, {80.0f, 80.0f});
    engine::Text& score = widgets::text(engine, mainPanel, "Score", "", {-520.0f, 290.0f});

    engine::Object& exit =
        widgets::panel(engine, ui, mainmenu::kExitWindow, {0.0f, 0.0f}, {640.0f, 360.0f});
    widgets::text(engine, exit, "Question", "Leave the hunt?", {0.0f, 100.0f}, 40);
    button(engine, exit, "ExitYesButton", "YES", {-170.0f, -20.0f},
           call(menu, &menus::MainMenu::Exityes));
    button(engine, exit, "ExitNoButton", "NO", {170.0f, -20.0f},
           call(menu, &menus::MainMenu::ExitNo));
    button(engine, exit, "RateNowButton", "RATE US", {-170.0f, -120.0f},
           call(menu, &menus::MainMenu::RateNow));
    button(engine, exit, "RateLaterButton", "LATER", {170.0f, -120.0f},
           call(menu, &menus::MainMenu::Ratelater));

    menu.MainPanel = mainPanel.ref();
    menu.Exit = exit.ref();
    menu.volumeBtn = engine::refTo(&volume);
    menu.Score = engine::refTo(&score);
}

void buildConsent(engine::Engine& engine) {
    engine::Object& ui = widgets::canvas(engine, "ConsentCanvas", 10);
    engine::Object& holder = engine.createObject("Privacy");
    auto& consent = holder.addComponent<menus::privacy>();
    // Below the menu's title, so that the title still shows above it.
    engine::Object& panel =
        widgets::panel(engine, ui, mainmenu::kPrivacyPanel, {0.0f, -50.0f}, {900.0f, 460.0f});
    widgets::text(engine, panel, "Notice",
                  "We keep your progress, coins and ad settings on this device.", {0.0f, 150.0f})
        .rect.size.x = 800.0f;
    button(engine, panel, mainmenu::kAgreeButton, "AGREE", {0.0f, -40.0f},
           call(consent, &menus::privacy::Agree), "Button", {280.0f, 80.0f});
    button(engine, panel, mainmenu::kPolicyButton, "PRIVACY POLICY", {-200.0f, -170.0f},
           call(consent, &menus::privacy::link), "Button", {300.0f, 70.0f});
    button(engine, panel, mainmenu::kQuitButton, "QUIT", {200.0f, -170.0f},
           call(consent, &menus::privacy::Exit));
    consent.priv_Policy = panel.ref();
}

}  // namespace

void buildMainMenuScene(engine::Engine& engine) {
    buildBackdrop(engine);
    engine::Object& ui = widgets::canvas(engine, "MenuCanvas");
    buildMenu(engine, ui);
    buildConsent(engine);
    engine.createObject("FbAnalytics").addComponent<ads::FbAnalytics>();
}

}  // namespace scenes
