/*
 * Puts together the objects that show ads in a scene and wires them to each other. addAdLayer
 * creates the sequencer and the reader as objects of their own, then addPromoPopup builds a canvas
 * holding a panel, the popup inside it and the close button on the popup. Panel and popup both
 * start inactive: PromoStarter is handed the panel, Promo_Image the popup's image. withAdLayer
 * wraps a builder so that the layer comes after that builder's own objects.
 */
#include "scenes/AdLayerScene.hpp"

#include "ads/AdsSequence.hpp"
#include "ads/DestroyNativeBanner.hpp"
#include "ads/Promo_Image.hpp"
#include "ads/Reader.hpp"
#include "ads/ShowNativeBanner.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "scenes/PromoStarter.hpp"

namespace scenes {
namespace {
constexpr int kPromoCanvasOrder = 50;
constexpr int kMenuBanner = 0;

// The close button on the popup's top right corner, a cross on a dark disc that reads over any
// picture; it takes the banner down with the popup.
void addCloseButton(engine::Engine& engine, engine::Object& popup) {
    engine::Object& close = engine.createObject(adlayer::kPromoClose, &popup);
    auto& disc = close.addComponent<engine::Image>();
    disc.sprite = "Circle";
    disc.color = {0.1f, 0.1f, 0.14f, 0.9f};
    disc.rect.anchor = {1.0f, 1.0f};
    disc.rect.size = {64.0f, 64.0f};
    // Copied after the disc's anchor and size are set, so the button covers the drawn disc; taken
    // earlier, it would hold the default rect.
    close.addComponent<engine::Button>().rect = disc.rect;
    close.addComponent<ads::DestroyNativeBanner>();
    engine::Object& cross = engine.createObject("Cross", &close);
    auto& icon = cross.addComponent<engine::Image>();
    icon.sprite = "Close";
    icon.rect.size = {40.0f, 40.0f};
}

void addPromoPopup(engine::Engine& engine) {
    engine::Object& canvas = engine.createObject(adlayer::kPromoCanvas);
    canvas.addComponent<engine::Canvas>().sortOrder = kPromoCanvasOrder;
    auto& promo = canvas.addComponent<ads::Promo_Image>();

    // While shown, the panel shows the popup and the menu banner beside it.
    engine::Object& panel = engine.createObject(adlayer::kPromoPanel, &canvas);
    panel.addComponent<ads::ShowNativeBanner>().BanerArgue = kMenuBanner;
    panel.setActive(false);
    // The starter sits on the canvas, which is left active here, and not on the panel, which
    // starts inactive.
    auto& starter = canvas.addComponent<PromoStarter>();
    starter.panel = panel.ref();

    engine::Object& popup = engine.createObject(adlayer::kPromoImage, &panel);
    auto& image = popup.addComponent<engine::Image>();
    image.rect.size = {420.0f, 420.0f};
    auto& press = popup.addComponent<engine::Button>();
    press.rect = image.rect;
    // The listener captures a Ref and tests it on each press, so a press after the component has
    // gone does nothing.
    engine::Ref<ads::Promo_Image> owner = engine::refTo(&promo);
    press.addListener([owner] {
        if (owner) {
            owner->playLink("");
        }
    });
    addCloseButton(engine, popup);
    promo.promoImage = engine::refTo(&image);
    popup.setActive(false);  // shown only once a cached image has been drawn
}
}  // namespace

void addAdLayer(engine::Engine& engine) {
    engine::Object& sequencer = engine.createObject("AdsSequence");
    sequencer.addComponent<ads::AdsSequence>().Test_Ads =
        engine.settings().getBool("ads.testAds", false);

    engine.createObject("Reader").addComponent<ads::Reader>();
    addPromoPopup(engine);
}

engine::SceneBuilder withAdLayer(engine::SceneBuilder scene) {
    return [scene = std::move(scene)](engine::Engine& engine) {
        // An empty builder is allowed: the scene then holds the ad layer alone.
        if (scene) {
            scene(engine);
        }
        addAdLayer(engine);
    };
}

}  // namespace scenes
