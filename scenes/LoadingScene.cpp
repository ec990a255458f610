#include "scenes/LoadingScene.hpp"

#include "ads/InterstitialPanel.hpp"
#include "levelplay/small/RotatorLowercase.hpp"
#include "menus/Loading.hpp"
#include "menus/loadingPanel.hpp"
#include "menus/loadingPnl.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Image.hpp"
#include "scenes/MenuWidgets.hpp"

namespace scenes {
namespace {
constexpr int kLoadingPlacement = 4;
}  // namespace

void buildLoadingScene(engine::Engine& engine) {
    engine::Object& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>().clearColor = {0.05f, 0.08f, 0.06f, 1.0f};

    engine::Object& ui = widgets::canvas(engine, "LoadingCanvas");
    // The backdrop restores normal speed, should the level have been left while paused; it and
    // the hunting tip would go after seven seconds, long after the level has loaded.
    widgets::panel(engine, ui, "LoadingPanel", {0.0f, 0.0f}, {1280.0f, 720.0f})
        .addComponent<menus::loadingPanel>();
    engine::Object& screen = engine.createObject("Loading", &ui);
    auto& loading = screen.addComponent<menus::Loading>();
    // The loading screen's interstitial (placement 4) comes up with it.
    screen.addComponent<ads::InterstitialPanel>().argu = kLoadingPlacement;
    widgets::text(engine, screen, "LoadingText", "LOADING...", {0.0f, 40.0f}, 48);
    engine::Object& bar = engine.createObject("LoadingBar", &screen);
    auto& slider = bar.addComponent<engine::Image>();
    slider.sprite = "Panel";
    slider.fill = engine::ImageFill::Horizontal;
    slider.rect.offset = {0.0f, -60.0f};
    slider.rect.size = {600.0f, 24.0f};
    loading.slider = engine::refTo(&slider);
    engine::Object& spinner = engine.createObject("LoadingSpinner", &screen);
    auto& ring = spinner.addComponent<engine::Image>();
    ring.sprite = "Ring";
    ring.rect.offset = {0.0f, 160.0f};
    ring.rect.size = {96.0f, 96.0f};
    spinner.addComponent<levelplay::rotator>();

    engine::Object& tip =
        widgets::panel(engine, ui, "LoadingTip", {0.0f, -200.0f}, {900.0f, 80.0f});
    // In the middle of its panel: children lay out inside their parent's picture.
    widgets::text(engine, tip, "Tip", "Eat to heal: every catch brings your health back.",
                  {0.0f, 0.0f});
    tip.addComponent<menus::loadingPnl>();
}

}  // namespace scenes
