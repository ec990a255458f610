#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "menus/ShopCounter.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/ui/Text.hpp"

namespace menus {

// The score shop: skins for points ("TotalScore") instead of coins, one display object per skin,
// and strict price tests: a balance exactly equal to a price neither buys nor opens the
// not-enough panel. It carries its own rate and exit windows and a volume toggle.
class Purchase : public ShopCounter {
public:
    std::vector<engine::Ref<engine::Object>> PlayerShow;  // names are the owned-flag keys
    std::vector<std::int32_t> PlayerPrice;                // entry 0 is never charged
    std::int32_t PlayerIndex = 0;
    std::int32_t ScoreLevels = 0;
    std::int32_t PlayerPurchased = 0;
    engine::Ref<engine::Object> RateWind;
    engine::Ref<engine::Object> ExitWind;
    engine::Ref<engine::Object> VolumeButton;  // its image shows the volume state
    std::string VolumeOff = "off";
    std::string VolumeOnB = "on";
    bool VolumeTrig = true;  // true while the volume is on, as this shop last set it

    void onStart() override;
    void onUpdate() override;

    void Next();
    void Prev();
    void ItemShow();
    void Buy_item();
    void No_Buy();
    void WatchVideo();
    void No_Watch();
    void ifVideoWatched();
    void ifVideoNotWatched();
    void PlayLevel();
    void HomeButton();
    void Rate();
    void More();
    void Exit();
    void RateLater();
    void RateNow();
    void ExitNow();
    void ExitLater();
    void Volume_Button();
    void PlaySound();

    static constexpr std::int32_t kVideoReward = 500;
    static constexpr float kSoundVolume = 3.0f;

private:
    void browse(Direction direction);
    int skinCount() const { return static_cast<int>(PlayerShow.size()); }
    engine::Object& skinOnShow() const;
    std::int32_t priceOnShow() const;
    std::int32_t ownedFlagOnShow() const;
    std::int32_t points() const;
};

}  // namespace menus
