/*
 * Sells skins for points by moving PlayerIndex through the display objects and having ShopCounter
 * show the buttons that fit. The balance and the owned flags live in the preferences; ScoreLevels
 * and PlayerPurchased are copies of them, refreshed when the player browses or buys. A purchase
 * runs from browse to ItemShow, which tests the price, and then to Buy_item or No_Buy. PlayLevel
 * stores the chosen index before it leaves for level selection.
 */
#include "menus/Purchase.hpp"

#include "menus/MenuAudio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Image.hpp"
#include "progress/PrefKeys.hpp"

namespace menus {

void Purchase::onStart() {
    engine().time().setTimeScale(1.0);
    PlayerIndex = 0;
    VolumeTrig = true;
    ScoreLevels = points();
    Text_Price->text = "Owned";
}

void Purchase::onUpdate() {
    // Shows the cached balance, so a change to the stored points appears here once ScoreLevels is
    // read again.
    Text_Cash->text = std::to_string(ScoreLevels);
    // The back key keeps the rate window up for as long as it is held.
    if (engine().input().key(engine::Key::Escape)) {
        Exit();
    }
}

void Purchase::Next() {
    browse(Direction::Forward);
}

void Purchase::Prev() {
    browse(Direction::Back);
}

void Purchase::browse(Direction direction) {
    PlaySound();
    // The old skin must be hidden before the index moves, because skinOnShow looks it up by
    // PlayerIndex; afterwards the same call finds the new one.
    skinOnShow().setActive(false);
    PlayerIndex = stepIndex(PlayerIndex, direction, skinCount());
    if (PlayerIndex == 0) {
        showFreeSkin(direction);
    }
    skinOnShow().setActive(true);
    ScoreLevels = points();
    PlayerPurchased = ownedFlagOnShow();
    if (PlayerIndex >= 1 && ScoreLevels != priceOnShow()) {
        if (PlayerPurchased == 0) {
            showForSale(priceOnShow());
        } else if (PlayerPurchased == 1) {
            showOwned();
        }
    }
}

void Purchase::ItemShow() {
    PlaySound();
    // Skin 0 is free, so there is nothing to confirm.
    if (PlayerIndex < 1) {
        return;
    }
    if (priceOnShow() < ScoreLevels) {
        BuyCanvas->setActive(true);
        BuyButton->setActive(false);
    } else if (ScoreLevels < priceOnShow()) {
        NotEnough->setActive(true);
        BuyButton->setActive(false);
    }
}

void Purchase::Buy_item() {
    PlaySound();
    // Reads the stored balance afresh before charging, then reads it back for the display: 1200
    // points and a price of 500 store 700. The price test is ItemShow's job and is not repeated
    // here.
    ScoreLevels = points();
    engine().prefs().setInt(keys::TotalScore, ScoreLevels - priceOnShow());
    ScoreLevels = points();
    // Ownership is filed under the display object's name, so renaming that object in the scene
    // would lose the purchases made under the old name.
    engine().prefs().setInt(skinOnShow().name(), 1);
    PlayerPurchased = ownedFlagOnShow();
    closeAfterPurchase();
}

void Purchase::No_Buy() {
    PlaySound();
    cancelPurchase(priceOnShow());
}

void Purchase::WatchVideo() {
    PlaySound();
}

void Purchase::No_Watch() {
    PlaySound();
    closeNotEnough();
}

void Purchase::ifVideoWatched() {
    engine().prefs().setInt(keys::TotalScore, points() + kVideoReward);
    NotEnough->setActive(false);
}

void Purchase::ifVideoNotWatched() {
    engine().prefs().setInt(skinOnShow().name(), 0);
    PlayerPurchased = ownedFlagOnShow();
    NotEnough->setActive(false);
    PlayButton->setActive(false);
    BuyButton->setActive(true);
    Text_Price->text = std::to_string(priceOnShow());
}

void Purchase::PlayLevel() {
    // Stored before the scene change, since this object's own PlayerIndex does not outlive the
    // shop.
    engine().prefs().setInt(keys::PlayerIndex, PlayerIndex);
    engine().loadScene("LevelSelection");
}

void Purchase::HomeButton() {
    PlaySound();
    engine().loadScene("MainMenu");
}

void Purchase::Rate() {
    PlaySound();
}

void Purchase::More() {
    PlaySound();
}

void Purchase::Exit() {
    PlaySound();
    // Leaving goes by way of the rate window: RateLater and RateNow both close it and bring up the
    // exit window, where ExitNow quits.
    RateWind->setActive(true);
    ExitWind->setActive(false);
}

void Purchase::RateLater() {
    PlaySound();
    RateWind->setActive(false);
    ExitWind->setActive(true);
}

void Purchase::RateNow() {
    PlaySound();
    ExitWind->setActive(true);
    RateWind->setActive(false);
}

void Purchase::ExitNow() {
    PlaySound();
    engine().app().quit();
}

void Purchase::ExitLater() {
    PlaySound();
    ExitWind->setActive(false);
}

void Purchase::Volume_Button() {
    PlaySound();
    // The state before the flip decides both the volume and the picture, so the two cannot
    // disagree: true gives volume 0 and the off picture.
    bool wasOn = VolumeTrig;
    VolumeTrig = !VolumeTrig;
    auto* picture = VolumeButton->getComponent<engine::Image>();
    setMasterVolume(engine(), wasOn ? 0.0f : 1.0f);
    if (picture != nullptr) {
        picture->sprite = wasOn ? VolumeOff : VolumeOnB;
    }
}

void Purchase::PlaySound() {
    playButtonSound(*this, Sound_Touch, kSoundVolume);
}

engine::Object& Purchase::skinOnShow() const {
    // The index is checked: at() throws std::out_of_range when PlayerIndex has no entry, as with
    // an empty list.
    return *PlayerShow.at(static_cast<std::size_t>(PlayerIndex));
}

std::int32_t Purchase::priceOnShow() const {
    // PlayerPrice runs parallel to PlayerShow and needs an entry for every skin, or at() throws
    // here.
    return PlayerPrice.at(static_cast<std::size_t>(PlayerIndex));
}

std::int32_t Purchase::ownedFlagOnShow() const {
    return engine().prefs().getInt(skinOnShow().name(), 0);
}

std::int32_t Purchase::points() const {
    return engine().prefs().getInt(keys::TotalScore, 0);
}

}  // namespace menus
