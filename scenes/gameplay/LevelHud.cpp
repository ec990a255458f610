#include "scenes/gameplay/LevelHud.hpp"

#include <functional>
#include <string>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/KeyShortcut.hpp"
#include "platform/engine/ui/PointerArea.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "scenes/MenuWidgets.hpp"
#include "scenes/gameplay/RevivePanelCloser.hpp"

namespace scenes::gameplay {
namespace {

using levelplay::GamePlayz;

engine::UiRect rectAt(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f}) {
    engine::UiRect r;
    r.anchor = anchor;
    r.pivot = anchor;
    r.offset = offset;
    r.size = size;
    return r;
}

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

engine::Object& addButton(engine::Engine& engine, engine::Object& parent, std::string name,
                          engine::UiRect rect, std::string label, std::function<void()> onPress,
                          std::string sprite = "Button") {
    engine::Image& face = addImage(engine, parent, std::move(name), rect, std::move(sprite));
    engine::Object& o = face.object();
    auto& button = o.addComponent<engine::Button>();
    button.rect = rect;
    button.addListener(std::move(onPress));
    if (!label.empty()) {
        addText(engine, o, "Label", rectAt({0.5f, 0.5f}, rect.size), std::move(label), 26);
    }
    return o;
}

engine::Object& addPanel(engine::Engine& engine, engine::Object& canvas, std::string name,
                         std::string title) {
    engine::Image& panel =
        addImage(engine, canvas, std::move(name), rectAt({0.5f, 0.5f}, {640.0f, 420.0f}), "Panel");
    addText(engine, panel.object(), "Title", rectAt({0.5f, 0.5f}, {600.0f, 60.0f}, {0.0f, 150.0f}),
            std::move(title), 44);
    panel.object().setActive(false);
    return panel.object();
}

using widgets::call;

glm::vec2 row(int i) {
    return {-200.0f + 200.0f * static_cast<float>(i), -130.0f};
}

}  // namespace

LevelHud LevelHud::build(engine::Engine& engine, GamePlayz& level, levelplay::PlayerHealth& health,
                         engine::Object& predator) {
    LevelHud hud;
    engine::Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>().sortOrder = 1;

    hud.counter = &addText(engine, canvas, "EnemyCount",
                           rectAt({1.0f, 1.0f}, {220.0f, 60.0f}, {-20.0f, -20.0f}), "0", 40);
    hud.instruction =
        &addText(engine, canvas, "LevelInstruction", rectAt({0.5f, 0.8f}, {900.0f, 60.0f}), "", 34);
    addImage(engine, canvas, "HealthFrame", rectAt({0.0f, 1.0f}, {360.0f, 36.0f}, {20.0f, -20.0f}),
             "Panel");
    hud.healthBar = &addImage(engine, canvas, "HealthBar",
                              rectAt({0.0f, 1.0f}, {350.0f, 28.0f}, {25.0f, -24.0f}), "",
                              engine::Color{0.85f, 0.15f, 0.15f, 1.0f});
    hud.healthBar->fill = engine::ImageFill::Horizontal;

    engine::Object& controls = engine.createObject("mobileInput", &canvas);
    hud.mobileInput = &controls;
    engine::Image& stick =
        addImage(engine, controls, "Joystick",
                 rectAt({0.0f, 0.0f}, {220.0f, 220.0f}, {40.0f, 40.0f}), "JoystickBase");
    addImage(engine, stick.object(), "Knob", rectAt({0.5f, 0.5f}, {90.0f, 90.0f}), "JoystickKnob");
    stick.object().addComponent<engine::PointerArea>().rect = stick.rect;
    hud.joystick = &stick.object();
    engine::Input& input = engine.input();
    hud.attackButton = &addButton(
        engine, controls, "AttackBtn", rectAt({1.0f, 0.0f}, {150.0f, 150.0f}, {-40.0f, 40.0f}), "",
        [&input] {
            input.pressKey(engine::Key::K);
            input.releaseKey(engine::Key::K);
        },
        "Attack");
    addButton(
        engine, controls, "JumpBtn", rectAt({1.0f, 0.0f}, {110.0f, 110.0f}, {-210.0f, 40.0f}), "",
        [&input] {
            input.pressButton("Jump");
            input.releaseButton("Jump");
        },
        "Jump");
    addButton(
        engine, controls, "RunBtn", rectAt({1.0f, 0.0f}, {110.0f, 110.0f}, {-40.0f, 210.0f}), "",
        [&input] {
            input.pressKey(engine::Key::R);
            input.releaseKey(engine::Key::R);
        },
        "Run");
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

    hud.lowHealthHint =
        &addText(engine, canvas, "Lowhpinstructions", rectAt({0.5f, 0.65f}, {900.0f, 50.0f}),
                 "Low health! Eat someone to heal.", 32)
             .object();
    hud.lowHealthHint->setActive(false);
    engine::Object& tutorial = addPanel(engine, canvas, "Tutorial", "How to hunt");
    addText(engine, tutorial, "Steps", rectAt({0.5f, 0.5f}, {600.0f, 160.0f}),
            "Steer with the stick, run with the run button and bite people by running into "
            "them. Eating heals you.",
            26);
    addButton(engine, tutorial, "TutorialOk", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(1)), "OK",
              [t = tutorial.ref()] {
                  if (t) {
                      t->setActive(false);
                  }
              });
    hud.tutorial = &tutorial;

    engine::Object& win = addPanel(engine, canvas, "WinLevelUp", "Level complete!");
    hud.winReward = &addText(engine, win, "txt_LvlUp",
                             rectAt({0.5f, 0.5f}, {400.0f, 60.0f}, {0.0f, 40.0f}), "");
    addButton(engine, win, "NextButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(2)), "Next",
              call(level, &GamePlayz::nextLevel));
    addButton(engine, win, "HomeButtonSuccess", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(0)),
              "Home", call(level, &GamePlayz::HomeButtonSuccess));
    addButton(engine, win, "RateButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(1)), "Rate",
              call(level, &GamePlayz::RateNow));
    hud.winPanel = &win;

    engine::Object& fail = addPanel(engine, canvas, "WinFailed", "Level failed");
    hud.failReward = &addText(engine, fail, "txt_LvlFail",
                              rectAt({0.5f, 0.5f}, {400.0f, 60.0f}, {0.0f, 40.0f}), "");
    addButton(engine, fail, "ReplayButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(2)), "Replay",
              call(level, &GamePlayz::OnReplay));
    addButton(engine, fail, "HomeButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(0)), "Home",
              call(level, &GamePlayz::HomeButton));
    hud.failPanel = &fail;

    engine::Object& pause = addPanel(engine, canvas, "WinPause", "Paused");
    engine::Object& resume =
        addButton(engine, pause, "ResumeButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(2)),
                  "Resume", call(level, &GamePlayz::OnResume));
    addButton(engine, pause, "PauseReplayButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(1)),
              "Replay", call(level, &GamePlayz::OnReplay));
    addButton(engine, pause, "PauseHomeButton", rectAt({0.5f, 0.5f}, {180.0f, 70.0f}, row(0)),
              "Home", call(level, &GamePlayz::HomeButton));
    hud.pausePanel = &pause;
    // Escape resumes while paused, pauses while the pause button is there, and does nothing over
    // the other panels.
    canvas.addComponent<engine::KeyShortcut>().buttons = {
        engine::refTo(resume.getComponent<engine::Button>()),
        engine::refTo(pauseButton.getComponent<engine::Button>())};

    // The revive offer. Paying closes it at once (the revive or the failure follows in the same
    // press); a video revive closes it when the video's reward brings the predator back.
    engine::Object& revive = addPanel(engine, canvas, "RevivePanel", "Revive?");
    auto levelRef = engine::refTo(&level);
    addButton(engine, revive, "ReviveCoins", rectAt({0.5f, 0.5f}, {200.0f, 70.0f}, row(0)),
              "1000 coins", [levelRef, panel = revive.ref()] {
                  if (panel) {
                      panel->setActive(false);
                  }
                  if (GamePlayz* l = levelRef.get()) {
                      l->RevivePlayer(true);
                  }
              });
    addButton(engine, revive, "ReviveVideo", rectAt({0.5f, 0.5f}, {200.0f, 70.0f}, row(1)),
              "Watch video", call(level, &GamePlayz::WatchVideo));
    addButton(engine, revive, "ReviveDecline", rectAt({0.5f, 0.5f}, {200.0f, 70.0f}, row(2)),
              "No thanks", call(level, &GamePlayz::LevelFailed));
    revive.addComponent<RevivePanelCloser>().health = engine::refTo(&health);
    hud.revivePanel = &revive;

    engine::Object& mapCanvas = engine.createObject("MiniMapCanvas");
    hud.miniMap = &mapCanvas.addComponent<engine::Canvas>();
    engine::Object& mapView = engine.createObject("MiniMap", &mapCanvas);
    auto& miniMap = mapView.addComponent<minimap::MiniMap>();
    miniMap.center = predator.ref();
    addImage(engine, mapView, "MapFrame", rectAt({0.0f, 1.0f}, {200.0f, 200.0f}, {20.0f, -70.0f}),
             "Circle", engine::Color{0.1f, 0.2f, 0.1f, 0.6f});
    return hud;
}

}  // namespace scenes::gameplay
