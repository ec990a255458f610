#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/RewardedCompletionEvent.hpp"
#include "menus/ShopCounter.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/ui/Text.hpp"

namespace engine {
class Animator;
}

namespace menus {

// The character shop: one display model of the predator, re-textured as the player browses the
// skins. Skin 0 is free; every other one is bought once with coins and is then owned for good
// (an integer 1 under its texture's name in the preferences). A rewarded video pays 1000 coins.
class InAppPurchase : public ShopCounter {
public:
    engine::Ref<engine::Object> maincanvas;
    engine::Ref<engine::Object> market;
    std::vector<engine::Ref<engine::Object>> Players;  // entry 0 is the display model
    std::vector<engine::Ref<engine::Object>> AbilitiesPanels;
    std::vector<std::int32_t> PlayerPrice;  // coins per skin; entry 0 is never charged
    std::vector<std::string> PlayerTex;     // texture names, also the skins' owned-flag keys
    engine::Ref<engine::Object> ratewindow;
    engine::Ref<engine::Object> playertoanimate;
    engine::Ref<engine::Animator> anim;
    std::int32_t PlayerIndex = 0;
    std::int32_t PlayerPurchased = 0;
    std::int32_t totalScore = 0;
    static inline engine::Ref<InAppPurchase> ins;
    bool ad = false;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

    void Next();
    void Prev();
    void Buy();
    void Buy_Yes();
    void Buy_No();
    void WatchVideo_Yes();
    void WatchVideo_Cancel();
    void WatchVideo();
    void ifVideoNotWatched();
    void PlayLevel();
    void rate();
    void rate_yes();
    void rate_no();
    void exit();
    void showmarket();
    void HomeButton();
    // The rewarded-completion event's listener: it runs on the main thread.
    void VideoCompleted();
    void PlaySound();

    static constexpr std::int32_t kVideoReward = 1000;
    static constexpr int kRewardedPlacement = 3;
    static constexpr double kTextureChangeSeconds = 0.75;

private:
    void browse(Direction direction);
    engine::Sequence changeTexture();
    void applyTexture(const std::string& texture);
    int skinCount() const { return static_cast<int>(PlayerTex.size()); }
    const std::string& textureOnShow() const;
    std::int32_t priceOnShow() const;
    std::int32_t ownedFlagOnShow() const;
    std::int32_t coins() const;
    void requestRewardedVideo();

    ads::RewardedCompletionEvent::ListenerId videoListener_ = 0;
};

}  // namespace menus
