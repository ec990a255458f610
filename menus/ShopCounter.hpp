#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/ui/Text.hpp"

namespace menus {

// The counter both shops sell skins at: the buy and play buttons, the purchase confirmation, the
// not-enough panel and the price tag, and the steps that move between them. The shops differ in
// what they charge (coins or points) and in their price tests, not in how the counter looks.
class ShopCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Object> BuyButton;
    engine::Ref<engine::Object> PlayButton;
    engine::Ref<engine::Object> BuyCanvas;
    engine::Ref<engine::Object> NotEnough;
    engine::Ref<engine::Text> Text_Price;
    engine::Ref<engine::Text> Text_Cash;
    engine::Ref<engine::Object> priceTag;
    std::shared_ptr<const engine::AudioClip> Sound_Touch;

protected:
    enum class Direction { Forward, Back };

    // The next skin index in `direction`, wrapping round at both ends.
    static std::int32_t stepIndex(std::int32_t index, Direction direction, int count);

    // Skin 0, the free one: play at once, its price reads "Owned".
    void showFreeSkin(Direction direction);
    // A skin not yet owned: offer it at its price.
    void showForSale(std::int32_t price);
    // An owned skin: play it.
    void showOwned();
    // After a confirmed purchase.
    void closeAfterPurchase();
    // The confirmation declined: back to the buy button and the price.
    void cancelPurchase(std::int32_t price);
    // The not-enough panel dismissed.
    void closeNotEnough();
};

}  // namespace menus
