/*
 * Builds the character shop: a display model with its floor and camera, a canvas of browse, buy
 * and video controls, and three confirmation panels that start hidden. buildShopScene creates the
 * InAppPurchase behaviour before the widgets, because their listeners point at it; the builders
 * then hand the finished widgets back to it as references. From then on a press goes from a button
 * to an InAppPurchase method, and ShopSkinCaption follows that behaviour's state each frame.
 * Textures and prices come from kShopSkins.
 */
#include "scenes/ShopScene.hpp"

#include <memory>
#include <vector>

#include "ads/LoadRewarded.hpp"
#include "ads/Rewarded_ad.hpp"
#include "ads/adAvailable.hpp"
#include "levelplay/small/GroundRotate.hpp"
#include "levelplay/small/RotateController.hpp"
#include "menus/InAppPurchase.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/animation/AnimatorController.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/KeyShortcut.hpp"
#include "scenes/AdLayerScene.hpp"
#include "scenes/LevelSelectScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/MenuMusicPlayer.hpp"
#include "scenes/MenuWidgets.hpp"
#include "scenes/ShopSkinCaption.hpp"
#include "scenes/models/Creatures.hpp"

namespace scenes {
namespace {

using menus::InAppPurchase;
using widgets::button;
using widgets::call;

// The display model's moves: a step to the right for "next", to the left for "previous", each
// back to standing once played.
std::shared_ptr<const engine::AnimatorController> showcaseMoves() {
    auto moves = std::make_shared<engine::AnimatorController>();
    moves->addState("Idle", 1.0f, true);
    moves->addState("playerMovingright", 0.5f, false);
    moves->addState("PlayerMoving", 0.5f, false);
    // Both moves get the same way back to "Idle", by state name, so a renamed state must be
    // changed here as well. No transition leads out of "Idle": a move has to be started by other
    // code.
    for (const char* move : {"playerMovingright", "PlayerMoving"}) {
        moves->addTransition({move, "Idle", {}, 1.0f, false});
    }
    return moves;
}

// The predator the level uses, on a turntable; the shop re-textures its body's skin.
engine::Object& buildDisplayModel(engine::Engine& engine) {
    // An empty object left at its default place, there to be the target of the model's
    // RotateController. The floor is separate and has a behaviour of its own.
    engine::Object& pivot = engine.createObject("ShowcasePivot");
    engine::Object& floor = engine.createObject("ShowcaseFloor");
    auto& sand = floor.addComponent<engine::MeshRenderer>();
    sand.mesh = engine::Mesh::cylinder(32);
    sand.material.mainTexture = "Sand";
    // Scaling the height to a tenth while widening the other two axes flattens the cylinder into a
    // disc.
    floor.transform().setLocalScale({7.0f, 0.1f, 7.0f});
    floor.addComponent<levelplay::GroundRotate>();
    engine::Object& model = engine.createObject(shop::kDisplayModel);
    model.transform().setPosition({0.0f, 0.0f, 0.5f});
    // Head towards the camera, a little turned, so the skin is seen from the front first.
    model.transform().setRotation(glm::angleAxis(glm::radians(150.0f), glm::vec3(0, 1, 0)));
    models::buildPredator(model);
    // The animator is given its moves here, but what it plays is up to the shop behaviour, which
    // gets the model as playertoanimate.
    model.addComponent<engine::Animator>().controller = showcaseMoves();
    auto& turn = model.addComponent<levelplay::RotateController>();
    turn.target = pivot.ref();
    model.setActive(false);  // the shop shows it at its first frame

    engine::Object& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& lens = camera.addComponent<engine::Camera>();
    // Taken from RotateController's own constant, so the camera starts at the controller's idle
    // view and the two values cannot drift apart.
    lens.fieldOfView = levelplay::RotateController::kIdleFieldOfView;
    lens.sky = true;
    camera.transform().setPosition({0.0f, 2.5f, -7.0f});
    // Tilts the view down: from a height of 2.5 and 7 units back, 12 degrees drop the line of
    // sight by about 1.5, so it passes about 1 unit above the middle of the floor.
    camera.transform().setRotation(glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0)));
    return model;
}

// Makes a square coin and returns its object rather than the image, because the caption switches
// the price coin on and off as a whole object.
engine::Object& coinIcon(engine::Engine& engine, engine::Object& parent, const char* name,
                         glm::vec2 at, float size) {
    return widgets::picture(engine, parent, name, "Coin", at, {size, size}).object();
}

engine::Object& confirmPanel(engine::Engine& engine, engine::Object& ui, const char* name,
                             std::string question) {
    // Created hidden and in the middle of the canvas. The confirmation panels share that place, so
    // they are meant to be shown one at a time.
    engine::Object& p = widgets::panel(engine, ui, name, {0.0f, 0.0f}, {640.0f, 320.0f}, false);
    // The question is 110 high around 70, so it spans 15 to 125. Buttons 70 high around -60 span
    // -95 to -25 and stay clear of it.
    widgets::text(engine, p, "Question", std::move(question), {0.0f, 70.0f}, 34).rect.size = {
        560.0f, 110.0f};
    return p;
}

// Returns the way back out of each panel, for the back key.
std::vector<engine::Ref<engine::Button>> buildPanels(engine::Engine& engine, engine::Object& ui,
                                                     InAppPurchase& shopBehaviour) {
    // Each listener made by call() holds a reference to the shop behaviour and does nothing once
    // that behaviour is gone, so the buttons may outlive it.
    engine::Object& buyCanvas = confirmPanel(engine, ui, shop::kBuyCanvas, "Buy this skin?");
    button(engine, buyCanvas, shop::kBuyYesButton, "YES", {-160.0f, -60.0f},
           call(shopBehaviour, &InAppPurchase::Buy_Yes));
    engine::Button& buyNo = button(engine, buyCanvas, shop::kBuyNoButton, "NO", {160.0f, -60.0f},
                                   call(shopBehaviour, &InAppPurchase::Buy_No));

    engine::Object& notEnough =
        confirmPanel(engine, ui, shop::kNotEnough, "Not enough coins. Watch a video for 1000?");
    engine::Button& watch =
        button(engine, notEnough, shop::kWatchVideoYesButton, "WATCH", {-160.0f, -60.0f},
               call(shopBehaviour, &InAppPurchase::WatchVideo_Yes));
    watch.interactable = false;  // until a video loads
    // The same availability behaviour sits on the free-coins button; both start unpressable and
    // depend on it.
    watch.object().addComponent<ads::adAvailable>();
    engine::Button& cancel =
        button(engine, notEnough, shop::kWatchVideoCancelButton, "CANCEL", {160.0f, -60.0f},
               call(shopBehaviour, &InAppPurchase::WatchVideo_Cancel));

    engine::Object& rateWindow = confirmPanel(engine, ui, "RateWindow", "Enjoying the hunt?");
    button(engine, rateWindow, "RateYesButton", "RATE", {-200.0f, -60.0f},
           call(shopBehaviour, &InAppPurchase::rate_yes));
    engine::Button& notNow = button(engine, rateWindow, "RateNoButton", "NOT NOW", {0.0f, -60.0f},
                                    call(shopBehaviour, &InAppPurchase::rate_no));
    button(engine, rateWindow, "QuitButton", "QUIT", {200.0f, -60.0f},
           call(shopBehaviour, &InAppPurchase::exit));

    // The behaviour opens and closes the panels through these references; the names given to the
    // objects are for finding them from outside.
    shopBehaviour.BuyCanvas = buyCanvas.ref();
    shopBehaviour.NotEnough = notEnough.ref();
    shopBehaviour.ratewindow = rateWindow.ref();
    // One refusing button for each panel, so the back key never buys, starts a video or quits from
    // a panel.
    return {engine::refTo(&buyNo), engine::refTo(&cancel), engine::refTo(&notNow)};
}

// Returns the home button.
engine::Button& buildMainCanvas(engine::Engine& engine, engine::Object& ui, InAppPurchase& s) {
    // Groups the browsing controls under one object, which the shop behaviour receives as
    // maincanvas and can switch as a unit.
    engine::Object& main = engine.createObject("MainCanvas", &ui);
    button(engine, main, shop::kPrevButton, "<", {-520.0f, 0.0f}, call(s, &InAppPurchase::Prev),
           "Button", {100.0f, 100.0f});
    button(engine, main, shop::kNextButton, ">", {520.0f, 0.0f}, call(s, &InAppPurchase::Next),
           "Button", {100.0f, 100.0f});
    engine::Button& buy = button(engine, main, shop::kBuyButton, "BUY", {0.0f, -270.0f},
                                 call(s, &InAppPurchase::Buy));
    // BUY and PLAY occupy the same spot, so one has to be hidden while the other shows. The scene
    // starts with PLAY up, and the shop behaviour gets both objects to swap them.
    buy.object().setActive(false);
    engine::Button& play = button(engine, main, shop::kPlayButton, "PLAY", {0.0f, -270.0f},
                                  call(s, &InAppPurchase::PlayLevel));
    engine::Button& home = button(engine, main, shop::kHomeButton, "HOME", {-520.0f, 290.0f},
                                  call(s, &InAppPurchase::HomeButton), "Button", {160.0f, 60.0f});
    button(engine, main, "RateButton", "RATE", {-330.0f, 290.0f}, call(s, &InAppPurchase::rate),
           "Button", {160.0f, 60.0f});
    // The free-coins video: pressable only while a network has one ready.
    engine::Object& freeCoins = button(engine, main, shop::kFreeCoinsButton, "FREE COINS",
                                       {-330.0f, -270.0f}, {}, "Button", {240.0f, 60.0f})
                                    .object();
    // No onPress was passed to this button, so what a press does is left to the behaviours added
    // below.
    freeCoins.getComponent<engine::Button>()->interactable = false;  // until a video loads
    freeCoins.addComponent<ads::Rewarded_ad>();
    freeCoins.addComponent<ads::adAvailable>();

    engine::Object& priceTag =
        widgets::panel(engine, main, shop::kPriceTag, {0.0f, -180.0f}, {240.0f, 60.0f});
    // Children lay out inside their parent's picture: a coin, then the price, inside the tag.
    engine::Object& priceCoin = coinIcon(engine, priceTag, shop::kPriceCoin, {-80.0f, 0.0f}, 36.0f);
    engine::Text& price = widgets::text(engine, priceTag, "Price", "", {0.0f, 0.0f});
    // Narrowed to fit beside the coin: 120 wide around 0 spans -60 to 60, while the 36 wide coin
    // around -80 ends at -62. A wider text would run under the coin.
    price.rect.size.x = 120.0f;

    engine::Object& cash = engine.createObject("Cash", &main);
    coinIcon(engine, cash, "CashCoin", {430.0f, 290.0f}, 48.0f);
    engine::Text& balance = widgets::text(engine, cash, "CashText", "0", {530.0f, 290.0f});
    // Spans 460 to 600, clear of the 48 wide coin that ends at 454 and inside the canvas's right
    // edge at 640.
    balance.rect.size.x = 140.0f;

    engine::Text& name = widgets::text(engine, main, shop::kSkinName, "", {0.0f, 200.0f}, 44);
    name.rect.size.x = 600.0f;
    engine::Object& badge =
        widgets::picture(engine, main, shop::kOwnedBadge, "RoundedRect", {0.0f, 140.0f},
                         {150.0f, 44.0f}, {0.2f, 0.62f, 0.3f, 1.0f})
            .object();
    widgets::text(engine, badge, "OwnedLabel", "OWNED", {0.0f, 0.0f}, 24).rect.size.x = 130.0f;

    // The caption gets the name, the badge and the price coin to write to. The price text is not
    // among them: it belongs to the shop behaviour, and the caption reads it through there.
    auto& caption = engine.createObject("SkinCaption").addComponent<ShopSkinCaption>();
    caption.shop = engine::refTo(&s);
    caption.name = engine::refTo(&name);
    caption.ownedBadge = badge.ref();
    caption.priceCoin = priceCoin.ref();

    // Filled in last because the widgets needed the behaviour first, for their listeners. A widget
    // replaced above must also be handed over here, or the shop goes on without it.
    s.maincanvas = main.ref();
    s.BuyButton = buy.object().ref();
    s.PlayButton = play.object().ref();
    s.priceTag = priceTag.ref();
    s.Text_Price = engine::refTo(&price);
    s.Text_Cash = engine::refTo(&balance);
    return home;
}

}  // namespace

void buildShopScene(engine::Engine& engine) {
    MenuMusicPlayer::ensure(engine);
    engine::Object& model = buildDisplayModel(engine);
    engine::Object& ui = widgets::canvas(engine, "ShopCanvas");
    // Has to come before the canvas and panels are filled, since both builders take the behaviour
    // by reference.
    engine::Object& holder = engine.createObject("InAppPurchase");
    auto& s = holder.addComponent<InAppPurchase>();
    engine::Button& home = buildMainCanvas(engine, ui, s);
    // Escape leaves an open panel first, and the shop when none is open.
    auto& back = ui.addComponent<engine::KeyShortcut>();
    // This assignment replaces the whole list, so the home button must be added after it. The
    // resulting order is buy's NO, CANCEL, NOT NOW, HOME, with the way out of the shop last.
    back.buttons = buildPanels(engine, ui, s);
    back.buttons.push_back(engine::refTo(&home));
    // One model serves for all skins: browsing changes its texture, not the model.
    s.Players = {model.ref()};
    s.playertoanimate = model.ref();
    // Fills two parallel lists, so one index finds both texture and price: index 2 gives
    // "SkinSwamp" and 2500. Adding to one list alone would shift prices against skins.
    for (const ShopSkin& skin : kShopSkins) {
        s.PlayerTex.emplace_back(skin.texture);
        s.PlayerPrice.push_back(skin.price);
    }
    s.Sound_Touch = widgets::clickSound();
    // The shop offers rewarded videos: their networks are asked to load again now and then.
    engine.createObject("LoadRewarded").addComponent<ads::LoadRewarded>();
}

// The main menu is wrapped in the ad layer here just as registerScenes does for "mainmenu1"; a
// change to one registration belongs in the other too.
void registerScoreShopSceneNames(engine::Engine& engine) {
    engine.registerScene("LevelSelection", buildLevelSelectScene);
    engine.registerScene("MainMenu", withAdLayer(buildMainMenuScene));
}

}  // namespace scenes
