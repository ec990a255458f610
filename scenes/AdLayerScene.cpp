#include "scenes/AdLayerScene.hpp"

#include "ads/AdsSequence.hpp"
#include "ads/LoadRewarded.hpp"
#include "ads/Promo_Image.hpp"
#include "ads/Reader.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"

namespace scenes {
namespace {
constexpr int kPromoCanvasOrder = 50;

void addPromoPopup(engine::Engine& engine) {
    engine::Object& canvas = engine.createObject("PromoCanvas");
    canvas.addComponent<engine::Canvas>().sortOrder = kPromoCanvasOrder;
    auto& promo = canvas.addComponent<ads::Promo_Image>();

    engine::Object& popup = engine.createObject("PromoImage", &canvas);
    auto& image = popup.addComponent<engine::Image>();
    image.rect.size = {420.0f, 420.0f};
    auto& press = popup.addComponent<engine::Button>();
    engine::Ref<ads::Promo_Image> owner = engine::refTo(&promo);
    press.addListener([owner] {
        if (owner) {
            owner->playLink("");
        }
    });
    promo.promoImage = engine::refTo(&image);
    popup.setActive(false);  // shown only once a cached image has been drawn
}
}  // namespace

void addAdLayer(engine::Engine& engine) {
    engine::Object& sequencer = engine.createObject("AdsSequence");
    sequencer.addComponent<ads::AdsSequence>().Test_Ads =
        engine.settings().getBool("ads.testAds", false);
    sequencer.addComponent<ads::LoadRewarded>();

    engine.createObject("Reader").addComponent<ads::Reader>();
    addPromoPopup(engine);
}

engine::SceneBuilder withAdLayer(engine::SceneBuilder scene) {
    return [scene = std::move(scene)](engine::Engine& engine) {
        if (scene) {
            scene(engine);
        }
        addAdLayer(engine);
    };
}

}  // namespace scenes
