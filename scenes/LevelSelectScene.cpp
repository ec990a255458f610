/*
 * Builds the level select screen: a canvas with two empty button rows and a back button, then a
 * progress store that is told how many levels there are, how to lay them out, which rows to use
 * and which template makes a button. The store comes last because it takes refs to both rows. No
 * level button is made here; the template only carries the function that builds one.
 */
#include "scenes/LevelSelectScene.hpp"

#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/KeyShortcut.hpp"
#include "platform/engine/ui/Text.hpp"
#include "progress/LevelManger.hpp"
#include "progress/Levels.hpp"
#include "scenes/MenuMusicPlayer.hpp"
#include "scenes/UiRowLayout.hpp"

namespace scenes {
namespace {

// Split over two rows, 25 levels give 13 and 12. Taken as a step from centre to centre, the
// spacing of 92 lets 13 buttons 80 wide span 12 * 92 + 80 = 1184 of the 1280.
constexpr int kTotalLevels = 25;
constexpr int kStarPictures = 3;
// Both rows sit below the menu banner, which the level select shows at (30, 250) from the top
// left, 50 high: no level button may lie under it.
constexpr float kFirstRowY = -30.0f;
constexpr float kSecondRowY = -200.0f;
constexpr float kButtonSpacing = 92.0f;  // 13 buttons fit the 1280-pixel width

engine::Object& picture(engine::Engine& engine, engine::Object& parent, std::string name,
                        std::string sprite, glm::vec2 offset, bool shown) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    auto& image = o.addComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.rect.offset = offset;
    image.rect.size = {24.0f, 24.0f};
    o.setActive(shown);
    return o;
}

void buildLevelButton(engine::Object& root) {
    engine::Engine& engine = root.engine();
    auto& face = root.addComponent<engine::Image>();
    face.sprite = "Button";
    face.rect.size = {80.0f, 80.0f};
    auto& button = root.addComponent<engine::Button>();
    button.interactable = false;
    // The press listener holds this component by reference, so it has to live as long as the
    // button; both sit on the same object.
    auto& levels = root.addComponent<progress::Levels>();
    button.addListener([&levels] { levels.Play(); });

    engine::Object& number = engine.createObject("LevelNo", &root);
    auto& text = number.addComponent<engine::Text>();
    text.fontSize = 36;
    number.setActive(false);

    levels.btn = engine::refTo(&button);
    levels.LevelNo = engine::refTo(&text);
    levels.LockIcon = picture(engine, root, "Lock", "Lock", {0.0f, 0.0f}, true).ref();
    levels.CurrentLevel =
        picture(engine, root, "CurrentLevel", "Marker", {0.0f, 56.0f}, false).ref();
    // The stars stand at x = -24, 0 and 24, each 24 wide, so they touch without overlapping. At y
    // = -52 and 24 high, their top edge is at -40, the bottom edge of the 80-high face. Stars[0]
    // is the leftmost.
    for (int i = 0; i < kStarPictures; ++i) {
        glm::vec2 at{-24.0f + 24.0f * static_cast<float>(i), -52.0f};
        levels.Stars.push_back(
            picture(engine, root, "Star" + std::to_string(i + 1), "Star", at, false).ref());
    }
}

engine::Object& row(engine::Engine& engine, engine::Object& canvas, std::string name, float y) {
    engine::Object& o = engine.createObject(std::move(name), &canvas);
    auto& layout = o.addComponent<UiRowLayout>();
    layout.spacing = kButtonSpacing;
    layout.rect.offset = {0.0f, y};
    layout.rect.size = {1280.0f, 100.0f};
    return o;
}

}  // namespace

engine::Template levelButtonTemplate() {
    return {"LevelButton", buildLevelButton};
}

void buildLevelSelectScene(engine::Engine& engine) {
    MenuMusicPlayer::ensure(engine);
    engine::Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::Object& first = row(engine, canvas, "LevelsFirst", kFirstRowY);
    engine::Object& second = row(engine, canvas, "LevelsSecond", kSecondRowY);

    engine::Object& back = engine.createObject("Back", &canvas);
    auto& backImage = back.addComponent<engine::Image>();
    backImage.sprite = "Button";
    // Anchor and pivot share the top left corner, so the button covers 20 to 140 across and 20 to
    // 80 down, above the banner that starts at 250.
    backImage.rect.anchor = {0.0f, 1.0f};
    backImage.rect.pivot = {0.0f, 1.0f};
    backImage.rect.offset = {20.0f, -20.0f};
    backImage.rect.size = {120.0f, 60.0f};
    engine::Object& backLabel = engine.createObject("BackLabel", &back);
    backLabel.addComponent<engine::Text>().text = "BACK";
    backLabel.getComponent<engine::Text>()->rect.size = {120.0f, 60.0f};
    // Through the surviving store: the scene's own copy is gone after the first visit.
    auto& backButton = back.addComponent<engine::Button>();
    // The store is looked up when the button is pressed, not when the scene is built; with no
    // store there, a press does nothing.
    backButton.addListener([] {
        if (auto* store = progress::LevelManger::ins.get()) {
            store->MainMenu();
        }
    });
    canvas.addComponent<engine::KeyShortcut>().buttons = {engine::refTo(&backButton)};

    engine::Object& storeObject = engine.createObject("LevelManger");
    auto& store = storeObject.addComponent<progress::LevelManger>();
    store.TotalLevels = kTotalLevels;
    store.zigzag = true;
    store.icons = false;
    store.parentFirst = first.ref();
    store.parentSecond = second.ref();
    store.levelButton = levelButtonTemplate();
}

}  // namespace scenes
