/*
 * Builds the HUD of a level in one pass: readouts, on-screen controls, hints, the result, pause
 * and revive panels, and the minimap on a canvas of its own. Small helpers create each widget as a
 * child object, and LevelHud::build calls them in drawing order and collects in a LevelHud the
 * parts that change during play. Panel buttons call into GamePlayz, while the on-screen controls
 * feed key and button presses to the engine's input. Some steps read what earlier ones stored in
 * the LevelHud, so their order matters.
 */
#include "scenes/gameplay/LevelHud.hpp"

#include <functional>
#include <optional>
#include <string>

#include "ads/InterstitialPanel.hpp"
#include "ads/ShowNativeBanner.hpp"
#include "ads/adAvailable.hpp"
#include "levelplay/GamePlayz.hpp"
#include "levelplay/LevelSets.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/KeyShortcut.hpp"
#include "platform/engine/ui/PointerArea.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/MenuWidgets.hpp"
#include "scenes/gameplay/CoinCounter.hpp"
#include "scenes/gameplay/HealthReadout.hpp"
#include "scenes/gameplay/KillFlyOut.hpp"
#include "scenes/gameplay/RevivePanelCloser.hpp"
#include "scenes/gameplay/RunToggleLook.hpp"

namespace scenes::gameplay {
namespace {

using levelplay::GamePlayz;

// The pivot equals the anchor, so the same corner, edge or centre of the element is pinned to that
// point of its parent and the offset runs from there. Anchor {1, 1} with offset {-20, -20} leaves
// a 20 unit margin at the top right corner.
engine::UiRect rectAt(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f}) {
    engine::UiRect r;
    r.anchor = anchor;
    r.pivot = anchor;
    r.offset = offset;
    r.size = size;
    return r;
}

// Gives the text an object of its own under the parent. Colour and alignment keep the component's
// defaults, so callers that need another alignment set it on the returned reference.
engine::Text& addText(engine::Engine& engine, engine::Object& parent, std::string name,
                      engine::UiRect rect, std::string value, int fontSize = 28) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    auto& text = o.addComponent<engine::Text>();
    text.rect = rect;
    text.text = std::move(value);
    text.fontSize = fontSize;
    return text;
}

engine::Image& addImage(engine::Engine& engine, engine::Object& parent, std::string name,
                        engine::UiRect rect, std::string sprite, engine::Color color = {}) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    auto& image = o.addComponent<engine::Image>();
    image.rect = rect;
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

// Labels keep clear of their button's rounded edge.
constexpr glm::vec2 kLabelPadding{14.0f, 6.0f};

// The image and the button share one object and one rect, so the area that reacts to a press is
// the area drawn. An empty label creates no text child, which leaves room for a caller to add an
// icon or a label of its own.
engine::Object& addButton(engine::Engine& engine, engine::Object& parent, std::string name,
                          engine::UiRect rect, std::string label, std::function<void()> onPress,
                          std::string sprite = "Button") {
    engine::Image& face = addImage(engine, parent, std::move(name), rect, std::move(sprite));
    engine::Object& o = face.object();
    auto& button = o.addComponent<engine::Button>();
    button.rect = rect;
    button.addListener(std::move(onPress));
    if (!label.empty()) {
        // The padding comes off both sides: a 380 by 70 button gets a 352 by 58 label.
        addText(engine, o, "Label", rectAt({0.5f, 0.5f}, rect.size - kLabelPadding * 2.0f),
                std::move(label), 26);
    }
    return o;
}

// The title hangs 20 below the top edge and is 40 narrower than the panel, so the default 640 wide
// panel has a 600 wide title with a margin of 20 on each side.
engine::Object& addPanel(engine::Engine& engine, engine::Object& canvas, std::string name,
                         std::string title, glm::vec2 size = {640.0f, 420.0f},
                         glm::vec2 offset = {0.0f, 0.0f}) {
    engine::Image& panel =
        addImage(engine, canvas, std::move(name), rectAt({0.5f, 0.5f}, size, offset), "Panel");
    addText(engine, panel.object(), "Title",
            rectAt({0.5f, 1.0f}, {size.x - 40.0f, 60.0f}, {0.0f, -20.0f}), std::move(title), 44);
    // Each panel starts hidden. Callers go on filling it in that state, so a half-built panel is
    // not shown.
    panel.object().setActive(false);
    return panel.object();
}

using widgets::call;

constexpr int kWinPlacement = 1;
constexpr int kFailPlacement = 2;
constexpr int kMenuBanner = 0;

// A result or pause panel carries the menu banner while it is up, and a result panel its
// placement's interstitial as it opens.
void addPanelAds(engine::Object& panel, std::optional<int> interstitialPlacement) {
    // The ad components sit on the panel object itself, which ties them to its being shown or
    // hidden. Passing no placement, as the pause panel does, leaves just the banner.
    panel.addComponent<ads::ShowNativeBanner>().BanerArgue = kMenuBanner;
    if (interstitialPlacement) {
        panel.addComponent<ads::InterstitialPanel>().argu = *interstitialPlacement;
    }
}

// Centres for three buttons side by side: i = 0, 1, 2 gives x = -200, 0, 200. Buttons 180 wide
// then have gaps of 20, and the outer edges at 290 stay inside the 320 half width of a default
// panel. A fourth column would fall outside it.
glm::vec2 row(int i) {
    return {-200.0f + 200.0f * static_cast<float>(i), -130.0f};
}

constexpr double kAttackHintSeconds = 8.0;

// True for an attack level with no attack level before it, counting from 1. It asks isAttackLevel
// rather than naming a level, so it follows changes to that set: if 3 and 6 were the attack
// levels, 3 would give true, and 6 false because the loop meets 3.
bool isFirstAttackLevel(int level) {
    if (!levelplay::isAttackLevel(level)) {
        return false;
    }
    for (int earlier = 1; earlier < level; ++earlier) {
        if (levelplay::isAttackLevel(earlier)) {
            return false;
        }
    }
    return true;
}

// The hints name the keyboard and mouse unless the game is set up for the on-screen controls.
bool touchControls(engine::Engine& engine) {
    // An absent setting means keyboard and mouse. Just the wording of the hints depends on this;
    // the on-screen controls are built either way.
    return engine.settings().getBool("input.touchControls", false);
}

// One line under the objective on the first level whose locals fight back, gone after a while.
void buildAttackHint(engine::Engine& engine, engine::Object& canvas, LevelHud& hud) {
    // The level comes from the stored preference, not from the GamePlayz passed to build, so the
    // preference must already name the level being played when the HUD is built.
    if (!isFirstAttackLevel(engine.prefs().getInt(keys::CurrentLevel, 0))) {
        return;
    }
    engine::Object& hint =
        addText(engine, canvas, "AttackHint", rectAt({0.5f, 0.72f}, {900.0f, 44.0f}),
                touchControls(engine) ? "They fight back! Tap the attack button to spit at them."
                                      : "They fight back! Press K to spit at them, L to roll.",
                28)
            .object();
    engine.remove(hint, kAttackHintSeconds);
    hud.attackHint = &hint;
}

// Top left: a heart, the bar in its frame and the label over the bar.
void buildHealth(engine::Engine& engine, engine::Object& canvas, LevelHud& hud,
                 levelplay::PlayerHealth& health) {
    // The bar lies centred in this frame: it is 10 narrower and 8 lower in height, and its offset
    // is 5 further right and 4 further down. Change the two rects together.
    addImage(engine, canvas, "HealthFrame", rectAt({0.0f, 1.0f}, {330.0f, 36.0f}, {50.0f, -20.0f}),
             "Panel");
    hud.healthBar = &addImage(engine, canvas, "HealthBar",
                              rectAt({0.0f, 1.0f}, {320.0f, 28.0f}, {55.0f, -24.0f}), "",
                              engine::Color{0.85f, 0.15f, 0.15f, 1.0f});
    hud.healthBar->fill = engine::ImageFill::Horizontal;
    addImage(engine, canvas, "HealthHeart", rectAt({0.0f, 1.0f}, {48.0f, 48.0f}, {12.0f, -14.0f}),
             "Heart");
    // Made after the bar, so the label is drawn on top of it.
    engine::Object& labelHolder = engine.createObject("HealthLabelHolder", &canvas);
    hud.healthLabel =
        &addText(engine, labelHolder, "HealthLabel",
                 rectAt({0.0f, 1.0f}, {300.0f, 36.0f}, {64.0f, -20.0f}), "Health", 22);
    hud.healthLabel->align = engine::TextAlign::Left;
    auto& readout = labelHolder.addComponent<HealthReadout>();
    readout.health = engine::refTo(&health);
    readout.label = engine::refTo(hud.healthLabel);
    // Needs hud.hitFlash to be set already, which is why build creates the flash before calling
    // this. HealthReadout quietly skips the flash when this ref is empty, so a wrong order would
    // raise no error.
    readout.flash = engine::refTo(hud.hitFlash);
}

// Top right: the kills still needed ("12 left" after a person) and, under it, the coins.
void buildCounters(engine::Engine& engine, engine::Object& canvas, LevelHud& hud) {
    const engine::Color backing{0.05f, 0.08f, 0.12f, 0.55f};
    engine::Image& kills =
        addImage(engine, canvas, "KillPanel",
                 rectAt({1.0f, 1.0f}, {230.0f, 64.0f}, {-20.0f, -20.0f}), "RoundedRect", backing);
    addImage(engine, kills.object(), "PreyIcon",
             rectAt({0.0f, 0.5f}, {44.0f, 44.0f}, {12.0f, 0.0f}), "Prey");
    // The number and the word "left" are separate texts so that the word stays put as the digits
    // change. The number is right-aligned and ends at x = 130 in the 230 wide panel; the word
    // starts at 230 - 12 - 80 = 138.
    hud.counter = &addText(engine, kills.object(), "EnemyCount",
                           rectAt({0.0f, 0.5f}, {70.0f, 56.0f}, {60.0f, 0.0f}), "0", 40);
    hud.counter->align = engine::TextAlign::Right;
    addText(engine, kills.object(), "EnemyCountLabel",
            rectAt({1.0f, 0.5f}, {80.0f, 56.0f}, {-12.0f, 0.0f}), "left", 30)
        .align = engine::TextAlign::Left;

    // The kill panel spans 20 to 84 below the top edge, so a top at 92 leaves a gap of 8.
    engine::Image& coins =
        addImage(engine, canvas, "CoinPanel",
                 rectAt({1.0f, 1.0f}, {230.0f, 50.0f}, {-20.0f, -92.0f}), "RoundedRect", backing);
    addImage(engine, coins.object(), "CoinIcon",
             rectAt({0.0f, 0.5f}, {38.0f, 38.0f}, {14.0f, 0.0f}), "Coin");
    hud.coins = &addText(engine, coins.object(), "CoinCount",
                         rectAt({1.0f, 0.5f}, {160.0f, 44.0f}, {-14.0f, 0.0f}), "0", 30);
    hud.coins->align = engine::TextAlign::Right;
}

// "Your coins" and the balance, on the win and fail panels: the reward is seen counting in.
engine::Text& addCoinLine(engine::Engine& engine, engine::Object& panel) {
    // The line is laid out from the panel's centre: the label covers x -200 to 20, the coin 30 to
    // 66 and the total 76 to 276. Aligning the label right and the total left keeps both against
    // the coin, whatever the length of the balance.
    addText(engine, panel, "CoinLineLabel", rectAt({0.5f, 0.5f}, {220.0f, 50.0f}, {-90.0f, -10.0f}),
            "Your coins", 28)
        .align = engine::TextAlign::Right;
    addImage(engine, panel, "CoinLineIcon", rectAt({0.5f, 0.5f}, {36.0f, 36.0f}, {48.0f, -10.0f}),
             "Coin");
    engine::Text& total = addText(engine, panel, "CoinTotal",
                                  rectAt({0.5f, 0.5f}, {200.0f, 50.0f}, {176.0f, -10.0f}), "0", 34);
    total.align = engine::TextAlign::Left;
    return total;
}

void buildCoinCounter(engine::Engine& engine, engine::Object& canvas, LevelHud& hud) {
    // One counter on the canvas serves the three coin texts, so the play view and both result
    // panels draw on the same balance.
    auto& counter = canvas.addComponent<CoinCounter>();
    // The wallet is looked up on each call instead of being captured, so it need not exist yet
    // when the HUD is built; without one the balance reads 0. The lambda holds the engine by
    // reference, so the engine must outlive the counter.
    counter.balance = [&engine] {
        auto* wallet = engine.services().find<wallet::Wallet>();
        return wallet != nullptr ? wallet->getCoins(keys::Coins) : 0;
    };
    counter.texts = {engine::refTo(hud.coins), engine::refTo(hud.winCoins),
                     engine::refTo(hud.failCoins)};
}

// Below the level's instruction line, so the objective stays readable while the tutorial shows.
void buildTutorial(engine::Engine& engine, engine::Object& canvas, LevelHud& hud) {
    engine::Object& tutorial =
        addPanel(engine, canvas, "Tutorial", "How to hunt", {700.0f, 320.0f}, {0.0f, -70.0f});
    const bool touch = touchControls(engine);
    addText(engine, tutorial, "Steps", rectAt({0.5f, 0.5f}, {640.0f, 150.0f}, {0.0f, 10.0f}),
            touch ? "Steer with the stick, run with the run button and bite people by running "
                    "into them. Eating heals you."
                  : "W A S D to move, the mouse to look round, R to run or walk, Space to jump, "
                    "Escape to pause. Bite people by running into them: eating heals you.",
            24);
    // The callback runs long after this function has returned, so it holds a ref to the panel and
    // tests it before use.
    addButton(engine, tutorial, "TutorialOk", rectAt({0.5f, 0.0f}, {180.0f, 64.0f}, {0.0f, 28.0f}),
              "OK", [t = tutorial.ref()] {
                  if (t) {
                      t->setActive(false);
                  }
              });
    hud.tutorial = &tutorial;
}

// The revive offer: what happened, then the three choices stacked well apart. Paying closes it
// at once (the revive or the failure follows in the same press); a video revive closes it when
// the video's reward brings the predator back.
void buildRevivePanel(engine::Engine& engine, engine::Object& canvas, LevelHud& hud,
                      GamePlayz& level, levelplay::PlayerHealth& health) {
    // The three buttons are placed by their centres at y = 10, -88 and -180. With heights of 70,
    // 70 and 56 that leaves gaps of 28 and 29, and the last one ends 27 above the bottom of the
    // 470 high panel.
    engine::Object& revive = addPanel(engine, canvas, "RevivePanel", "Revive?", {560.0f, 470.0f});
    addText(engine, revive, "ReviveReason", rectAt({0.5f, 0.5f}, {520.0f, 50.0f}, {0.0f, 100.0f}),
            "Your predator is down. Back into the hunt?", 24);
    auto levelRef = engine::refTo(&level);
    // The label is passed empty because a centred one would run into the coin icon; a shifted
    // label is added below. The panel is hidden before RevivePlayer is called, so whatever that
    // call shows or hides has the last word.
    engine::Object& coins = addButton(engine, revive, "ReviveCoins",
                                      rectAt({0.5f, 0.5f}, {380.0f, 70.0f}, {0.0f, 10.0f}), "",
                                      [levelRef, panel = revive.ref()] {
                                          if (panel) {
                                              panel->setActive(false);
                                          }
                                          if (GamePlayz* l = levelRef.get()) {
                                              l->RevivePlayer(true);
                                          }
                                      });
    addImage(engine, coins, "ReviveCoinIcon", rectAt({0.0f, 0.5f}, {40.0f, 40.0f}, {18.0f, 0.0f}),
             "Coin");
    // Starts at 66, clear of the icon that ends at 18 + 40 = 58, and ends at 366, which keeps the
    // usual 14 of padding at the right of the 380 wide button.
    addText(engine, coins, "Label", rectAt({0.0f, 0.5f}, {300.0f, 58.0f}, {66.0f, 0.0f}),
            "Revive for 1000 coins", 26);
    // Pressable only while a network has a video ready.
    engine::Object& video = addButton(
        engine, revive, "ReviveVideo", rectAt({0.5f, 0.5f}, {380.0f, 70.0f}, {0.0f, -88.0f}),
        "Watch a video to revive", call(level, &GamePlayz::WatchVideo));
    // Off from the start, so that the button cannot be pressed before adAvailable has had its say.
    // The pointer needs no test, since addButton puts a Button on each object it returns.
    video.getComponent<engine::Button>()->interactable = false;
    video.addComponent<ads::adAvailable>();
    addButton(engine, revive, "ReviveDecline",
              rectAt({0.5f, 0.5f}, {240.0f, 56.0f}, {0.0f, -180.0f}), "No thanks",
              call(level, &GamePlayz::LevelFailed));
    // The closer watches the player's health rather than a button, because a video revive arrives
    // some time after the press.
    revive.addComponent<RevivePanelCloser>().health = engine::refTo(&health);
    hud.revivePanel = &revive;
}

}  // namespace

LevelHud LevelHud::build(engine::Engine& engine, GamePlayz& level, levelplay::PlayerHealth& health,
                         engine::Object& predator) {
    LevelHud hud;
    engine::Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>().sortOrder = 1;

    // First on the canvas, so that it lies over the world but under every other part of the HUD.
    hud.hitFlash = &addImage(engine, canvas, "HitFlash", rectAt({0.5f, 0.5f}, {1280.0f, 720.0f}),
                             "Vignette", engine::Color{0.9f, 0.05f, 0.05f, 0.0f});
    // Starts disabled as well as transparent. HealthReadout enables the image while its alpha is
    // above 0 and disables it again once the flash has faded.
    hud.hitFlash->setEnabled(false);

    buildCounters(engine, canvas, hud);
    hud.instruction =
        &addText(engine, canvas, "LevelInstruction", rectAt({0.5f, 0.8f}, {900.0f, 60.0f}), "", 34);
    buildHealth(engine, canvas, hud, health);

    // The stick, the action buttons and the pause button share this parent, so switching
    // hud.mobileInput off takes them all away at once. A control that must stay up over a panel
    // does not belong under it.
    engine::Object& controls = engine.createObject("mobileInput", &canvas);
    hud.mobileInput = &controls;
    engine::Image& stick =
        addImage(engine, controls, "Joystick",
                 rectAt({0.0f, 0.0f}, {220.0f, 220.0f}, {40.0f, 40.0f}), "JoystickBase");
    addImage(engine, stick.object(), "Knob", rectAt({0.5f, 0.5f}, {90.0f, 90.0f}), "JoystickKnob");
    // Takes the image's own rect, so that touches are picked up just where the stick's base is
    // drawn. The knob is a child image and gets no area of its own.
    stick.object().addComponent<engine::PointerArea>().rect = stick.rect;
    hud.joystick = &stick.object();
    engine::Input& input = engine.input();
    // One press sends a whole key tap, so the attack takes the same path as it does from the
    // keyboard. Without the release the key would stay down. K is also the key named in the attack
    // hint, so change the two together.
    hud.attackButton = &addButton(
        engine, controls, "AttackBtn", rectAt({1.0f, 0.0f}, {150.0f, 150.0f}, {-40.0f, 40.0f}), "",
        [&input] {
            input.pressKey(engine::Key::K);
            input.releaseKey(engine::Key::K);
        },
        "Attack");
    // The four action buttons form a two by two block in the bottom right corner. Attack covers 40
    // to 190 from the right and from the bottom, so a neighbour offset by 210 keeps a gap of 20.
    // Jump and roll are sent by button name, attack and run by key.
    addButton(
        engine, controls, "JumpBtn", rectAt({1.0f, 0.0f}, {110.0f, 110.0f}, {-210.0f, 40.0f}), "",
        [&input] {
            input.pressButton("Jump");
            input.releaseButton("Jump");
        },
        "Jump");
    // R switches between running and walking, so a tap is enough here and the button need not be
    // held.
    engine::Object& run = addButton(
        engine, controls, "RunBtn", rectAt({1.0f, 0.0f}, {110.0f, 110.0f}, {-40.0f, 210.0f}), "",
        [&input] {
            input.pressKey(engine::Key::R);
            input.releaseKey(engine::Key::R);
        },
        "Run");
    // Since the press is a toggle, the button has to show which gait is on. RunToggleLook is given
    // the button's face and a small text under the icon for that.
    auto& runLook = run.addComponent<RunToggleLook>();
    runLook.face = engine::refTo(run.getComponent<engine::Image>());
    runLook.label = engine::refTo(&addText(
        engine, run, "RunState", rectAt({0.5f, 0.0f}, {90.0f, 28.0f}, {0.0f, 8.0f}), "WALK", 20));
    hud.rollButton = &addButton(
        engine, controls, "RollBtn", rectAt({1.0f, 0.0f}, {110.0f, 110.0f}, {-210.0f, 210.0f}), "",
        [&input] {
            input.pressButton("Roll");
            input.releaseButton("Roll");
        },
        "Roll");
    // With the controls: the pause button goes whenever the revive, fail or win panel takes
    // their place, so a pause and resume there cannot undo what that panel did.
    engine::Object& pauseButton = addButton(engine, controls, "PauseBtn",
                                            rectAt({1.0f, 1.0f}, {80.0f, 80.0f}, {-260.0f, -20.0f}),
                                            "", call(level, &GamePlayz::OnPause), "Pause");

    // Made once and kept hidden, ready to be switched on and off through hud.lowHealthHint, unlike
    // the attack hint, which is removed for good after its time.
    hud.lowHealthHint =
        &addText(engine, canvas, "Lowhpinstructions", rectAt({0.5f, 0.65f}, {900.0f, 50.0f}),
                 "Low health! Eat someone to heal.", 32)
             .object();
    hud.lowHealthHint->setActive(false);
    buildTutorial(engine, canvas, hud);
    buildAttackHint(engine, canvas, hud);

    // The result, pause and revive panels are created after the controls and hints, so they are
    // drawn over them.
    engine::Object& win = addPanel(engine, canvas, "WinLevelUp", "Level complete!");
    // The reward is empty until the level's result fills it in. Left-aligned and 200 wide around x
    // = 76, it starts at -24, which is 12 to the right of the coin that ends at -36.
    hud.winReward = &addText(engine, win, "txt_LvlUp",
                             rectAt({0.5f, 0.5f}, {200.0f, 60.0f}, {76.0f, 60.0f}), "", 40);
    hud.winReward->align = engine::TextAlign::Left;  // beside its coin
    addImage(engine, win, "RewardCoin", rectAt({0.5f, 0.5f}, {48.0f, 48.0f}, {-60.0f, 60.0f}),
             "Coin");
    // Must be stored before buildCoinCounter runs, which takes its text refs from the hud; the
    // same goes for hud.failCoins.
    hud.winCoins = &addCoinLine(engine, win);
    // The button that carries on is at the right on the three row panels: Next, Replay and Resume
    // use row(2), while Home stays at row(0). Keep to this so that a player finds Home in the same
    // place.
    addButton(engine, win, "NextButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(2)), "Next",
              call(level, &GamePlayz::nextLevel));
    addButton(engine, win, "HomeButtonSuccess", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(0)),
              "Home", call(level, &GamePlayz::HomeButtonSuccess));
    addButton(engine, win, "RateButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(1)), "Rate",
              call(level, &GamePlayz::RateNow));
    addPanelAds(win, kWinPlacement);
    hud.winPanel = &win;

    engine::Object& fail = addPanel(engine, canvas, "WinFailed", "Level failed");
    hud.failReward = &addText(engine, fail, "txt_LvlFail",
                              rectAt({0.5f, 0.5f}, {200.0f, 60.0f}, {76.0f, 60.0f}), "", 40);
    hud.failReward->align = engine::TextAlign::Left;
    hud.winReward->align = engine::TextAlign::Left;  // beside its coin
    addImage(engine, fail, "RewardCoin", rectAt({0.5f, 0.5f}, {48.0f, 48.0f}, {-60.0f, 60.0f}),
             "Coin");
    hud.failCoins = &addCoinLine(engine, fail);
    addButton(engine, fail, "ReplayButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(2)), "Replay",
              call(level, &GamePlayz::OnReplay));
    addButton(engine, fail, "HomeButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(0)), "Home",
              call(level, &GamePlayz::HomeButton));
    addPanelAds(fail, kFailPlacement);
    hud.failPanel = &fail;

    engine::Object& pause = addPanel(engine, canvas, "WinPause", "Paused");
    // Kept in a variable because the Escape shortcut below needs this button as well as the pause
    // button.
    engine::Object& resume =
        addButton(engine, pause, "ResumeButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(2)),
                  "Resume", call(level, &GamePlayz::OnResume));
    addButton(engine, pause, "PauseReplayButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(1)),
              "Replay", call(level, &GamePlayz::OnReplay));
    addButton(engine, pause, "PauseHomeButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(0)),
              "Home", call(level, &GamePlayz::HomeButton));
    // Pausing shows the banner but passes no placement, so it opens no interstitial.
    addPanelAds(pause, std::nullopt);
    hud.pausePanel = &pause;
    // Escape resumes while paused, pauses while the pause button is there, and does nothing over
    // the other panels.
    canvas.addComponent<engine::KeyShortcut>().buttons = {
        engine::refTo(resume.getComponent<engine::Button>()),
        engine::refTo(pauseButton.getComponent<engine::Button>())};

    buildRevivePanel(engine, canvas, hud, level, health);
    // Comes after buildCounters and both result panels, since it copies the refs of their three
    // coin texts at this point. Called earlier, it would miss the ones not made yet.
    buildCoinCounter(engine, canvas, hud);
    // Fly-outs are created during play as children of this same canvas, each time the level's
    // enemy count falls.
    auto& flyOut = canvas.addComponent<KillFlyOut>();
    flyOut.level = engine::refTo(&level);
    flyOut.canvas = canvas.ref();

    // A separate canvas lets the minimap be shown or hidden through hud.miniMap without touching
    // the rest of the HUD.
    engine::Object& mapCanvas = engine.createObject("MiniMapCanvas");
    hud.miniMap = &mapCanvas.addComponent<engine::Canvas>();
    engine::Object& mapView = engine.createObject("MiniMap", &mapCanvas);
    auto& miniMap = mapView.addComponent<minimap::MiniMap>();
    // The map is centred on the predator through a ref, so it keeps following the object as it
    // moves.
    miniMap.center = predator.ref();
    hud.miniMapView = &miniMap;
    // The top at 80 clears the health display, whose lowest part, the heart, ends at 14 + 48 = 62.
    addImage(engine, mapView, "MapFrame", rectAt({0.0f, 1.0f}, {200.0f, 200.0f}, {20.0f, -80.0f}),
             "Circle", engine::Color{0.08f, 0.1f, 0.12f, 0.85f});
    // Returning by value is fine because no component or callback keeps a reference to hud itself;
    // they hold refs to the objects, which live in the engine.
    return hud;
}

}  // namespace scenes::gameplay
