#pragma once

#include "menus/InAppPurchase.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace scenes {

// What the shop writes about the skin on show: its name, an "owned" badge once it is the
// player's, and a coin beside the price whenever the price tag shows a price in coins.
class ShopSkinCaption : public engine::Behaviour {
public:
    engine::Ref<menus::InAppPurchase> shop;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Object> ownedBadge;
    engine::Ref<engine::Object> priceCoin;

    void onLateUpdate() override;

private:
    bool owned(std::size_t skin) const;
};

}  // namespace scenes
