/*
 * Runs a shop in which the player browses skins, buys them with coins or watches a video for more
 * coins. PlayerIndex is the centre of it: the texture, price and owned flag are all looked up
 * through it, and browse moves it before refreshing the panels. Coins live in the wallet and
 * ownership in the preferences, while totalScore and PlayerPurchased are copies read back from
 * them. Buy only opens a dialog; Buy_Yes takes the coins and records the skin. A video request
 * ends in VideoCompleted, reached through the event subscribed in onEnable.
 */
#include "menus/InAppPurchase.hpp"

#include "ads/AdsSequence.hpp"
#include "menus/MenuAudio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/PrefKeys.hpp"

namespace menus {

void InAppPurchase::onEnable() {
    // Ad clients report a watched video on their own threads; the reward touches the wallet and
    // the panels, which belong to the main thread.
    videoListener_ = ads::AdsSequence::onRewardedVideoAdCompletedEvent.addOnMainThread(
        *this, [this] { VideoCompleted(); });
}

void InAppPurchase::onDisable() {
    // Pairs with onEnable: the callback captures this object, so it must not stay subscribed while
    // the shop is disabled.
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.remove(videoListener_);
    videoListener_ = 0;
}

void InAppPurchase::onStart() {
    ins = engine::refTo(this);
    anim = engine::refTo(playertoanimate->getComponent<engine::Animator>());
    if (anim) {
        anim->reset();
    }
    totalScore = coins();
    engine().time().setTimeScale(1.0);
    PlayerIndex = 0;
    totalScore = coins();
    Text_Price->text = "Free";
    Players.at(0)->setActive(true);
    // Skins are textures put on the one model in Players[0], so browsing never swaps models. An
    // empty PlayerTex makes at throw here.
    applyTexture(PlayerTex.at(0));
}

void InAppPurchase::onUpdate() {
    // Read again on every update, so the label follows coins changed elsewhere, such as a video
    // reward.
    totalScore = coins();
    Text_Cash->text = std::to_string(totalScore);
}

void InAppPurchase::Next() {
    browse(Direction::Forward);
}

void InAppPurchase::Prev() {
    browse(Direction::Back);
}

void InAppPurchase::browse(Direction direction) {
    if (direction == Direction::Forward) {
        if (anim) {
            anim->play("playerMovingright");
        }
        PlaySound();
    } else {
        PlaySound();
        if (anim) {
            anim->play("PlayerMoving");
        }
    }
    // The index must move before the calls below, since the price, owned flag and texture on show
    // all derive from it.
    PlayerIndex = stepIndex(PlayerIndex, direction, skinCount());
    if (PlayerIndex == 0) {
        showFreeSkin(direction);
    }
    startSequence(changeTexture());
    totalScore = coins();
    PlayerPurchased = ownedFlagOnShow();
    // Skin 0 has no owned flag to consult and was handled by showFreeSkin above.
    if (PlayerIndex >= 1) {
        if (PlayerPurchased == 0) {
            showForSale(priceOnShow());
        } else if (PlayerPurchased == 1) {
            showOwned();
        }
    }
}

engine::Sequence InAppPurchase::changeTexture() {
    // The panels change at once; only the texture waits.
    co_await engine::waitSeconds(kTextureChangeSeconds);
    // The skin on show when the wait ends, so that quick presses end on the last one.
    applyTexture(textureOnShow());
}

void InAppPurchase::applyTexture(const std::string& texture) {
    // Searches the children too, as the skinned mesh may sit below the model's root object.
    auto* model = Players.at(0)->getComponentInChildren<engine::SkinnedMeshRenderer>();
    if (model == nullptr) {
        engine().log().error("shop: the display model has no skinned mesh to re-texture");
        return;
    }
    model->material.mainTexture = texture;
}

void InAppPurchase::Buy() {
    PlaySound();
    // Skin 0 is free, so there is nothing to buy.
    if (PlayerIndex < 1) {
        return;
    }
    // An exact balance is enough: with a price of 500, 500 coins open the purchase dialog and 499
    // the one for too few coins.
    if (totalScore >= priceOnShow()) {
        BuyCanvas->setActive(true);
    } else {
        NotEnough->setActive(true);
    }
    BuyButton->setActive(false);
}

void InAppPurchase::Buy_Yes() {
    PlaySound();
    auto& wallet = engine().services().get<wallet::Wallet>();
    // The wallet is charged by adding a negative amount: 800 coins and a price of 500 leave 300.
    wallet.addCoins(keys::Coins, -priceOnShow());
    totalScore = wallet.getCoins(keys::Coins);
    wallet.setCoins(keys::Coins, totalScore);
    totalScore = wallet.getCoins(keys::Coins);
    // Ownership is stored under the texture's name, the same key that ownedFlagOnShow reads.
    engine().prefs().setInt(textureOnShow(), 1);
    PlayerPurchased = ownedFlagOnShow();
    closeAfterPurchase();
}

void InAppPurchase::Buy_No() {
    PlaySound();
    cancelPurchase(priceOnShow());
}

void InAppPurchase::WatchVideo_Yes() {
    PlaySound();
    requestRewardedVideo();
    ad = true;
}

void InAppPurchase::WatchVideo_Cancel() {
    PlaySound();
    closeNotEnough();
}

void InAppPurchase::WatchVideo() {
    requestRewardedVideo();
}

void InAppPurchase::ifVideoNotWatched() {
    engine().prefs().setInt(textureOnShow(), 0);
    PlayerPurchased = ownedFlagOnShow();
    NotEnough->setActive(false);
    PlayButton->setActive(false);
    BuyButton->setActive(true);
    Text_Price->text = std::to_string(priceOnShow());
}

void InAppPurchase::PlayLevel() {
    engine().loadScene("LevelSelect");
    // Stores the position in the skin list, not the texture name, so reordering the skins changes
    // what a saved choice means.
    engine().prefs().setInt(keys::PlayerIndex, PlayerIndex);
}

void InAppPurchase::rate() {
    ratewindow->setActive(true);
}

void InAppPurchase::rate_yes() {}

void InAppPurchase::rate_no() {
    ratewindow->setActive(false);
}

void InAppPurchase::exit() {
    engine().app().quit();
}

void InAppPurchase::showmarket() {
    maincanvas->setActive(false);
    market->setActive(true);
}

void InAppPurchase::HomeButton() {
    engine().loadScene("mainmenu1");
}

// The video pays coins, not the skin on show: only a free or owned skin gets the play button,
// any other one its buy button again, now with the new balance behind it.
void InAppPurchase::VideoCompleted() {
    // Paid before the panels are refreshed, and added to the balance whichever skin is on show.
    engine().services().get<wallet::Wallet>().addCoins(keys::Coins, kVideoReward);
    NotEnough->setActive(false);
    if (PlayerIndex == 0 || ownedFlagOnShow() == 1) {
        BuyButton->setActive(false);
        PlayButton->setActive(true);
    } else {
        showForSale(priceOnShow());
    }
}

void InAppPurchase::PlaySound() {
    playButtonSound(*this, Sound_Touch, 1.0f);
}

// The name serves both as the texture to apply and as the preference key of the owned flag, so
// renaming a texture loses the record of its purchase.
const std::string& InAppPurchase::textureOnShow() const {
    return PlayerTex.at(static_cast<std::size_t>(PlayerIndex));
}

std::int32_t InAppPurchase::priceOnShow() const {
    // Prices run parallel to PlayerTex: entry 3 of both lists must describe the same skin. An
    // index beyond the list throws.
    return PlayerPrice.at(static_cast<std::size_t>(PlayerIndex));
}

std::int32_t InAppPurchase::ownedFlagOnShow() const {
    // A skin that was never bought has no stored value and reads as 0, not owned.
    return engine().prefs().getInt(textureOnShow(), 0);
}

std::int32_t InAppPurchase::coins() const {
    return engine().services().get<wallet::Wallet>().getCoins(keys::Coins);
}

void InAppPurchase::requestRewardedVideo() {
    // Without an ads instance the request is dropped silently. The call itself pays nothing here;
    // the coins come from VideoCompleted.
    if (ads::AdsSequence::instance) {
        ads::AdsSequence::instance->ShowRewardedAds(kRewardedPlacement);
    }
}

}  // namespace menus
