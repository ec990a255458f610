#include "scenes/LevelSelectScene.hpp"

#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "progress/LevelManger.hpp"
#include "progress/Levels.hpp"

namespace scenes {
namespace {

constexpr int kTotalLevels = 25;
constexpr int kStarPictures = 3;
constexpr float kRowY = 140.0f;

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
    face.sprite = "level_button";
    face.rect.size = {96.0f, 96.0f};
    auto& button = root.addComponent<engine::Button>();
    button.interactable = false;
    auto& levels = root.addComponent<progress::Levels>();
    button.addListener([&levels] { levels.Play(); });

    engine::Object& number = engine.createObject("LevelNo", &root);
    auto& text = number.addComponent<engine::Text>();
    text.fontSize = 36;
    number.setActive(false);

    levels.btn = engine::refTo(&button);
    levels.LevelNo = engine::refTo(&text);
    levels.LockIcon = picture(engine, root, "Lock", "lock", {0.0f, 0.0f}, true).ref();
    levels.CurrentLevel =
        picture(engine, root, "CurrentLevel", "level_current", {0.0f, 56.0f}, false).ref();
    for (int i = 0; i < kStarPictures; ++i) {
        glm::vec2 at{-28.0f + 28.0f * static_cast<float>(i), -56.0f};
        levels.Stars.push_back(
            picture(engine, root, "Star" + std::to_string(i + 1), "star", at, false).ref());
    }
}

engine::Object& row(engine::Engine& engine, engine::Object& canvas, std::string name, float y) {
    engine::Object& o = engine.createObject(std::move(name), &canvas);
    o.transform().setLocalPosition({0.0f, y, 0.0f});
    return o;
}

}  // namespace

engine::Template levelButtonTemplate() {
    return {"LevelButton", buildLevelButton};
}

void buildLevelSelectScene(engine::Engine& engine) {
    engine::Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::Object& first = row(engine, canvas, "LevelsFirst", kRowY);
    engine::Object& second = row(engine, canvas, "LevelsSecond", -kRowY);

    engine::Object& back = engine.createObject("Back", &canvas);
    auto& backImage = back.addComponent<engine::Image>();
    backImage.sprite = "back";
    backImage.rect.anchor = {0.0f, 1.0f};
    backImage.rect.pivot = {0.0f, 1.0f};
    backImage.rect.offset = {20.0f, -20.0f};
    backImage.rect.size = {120.0f, 60.0f};
    // Through the surviving store: the scene's own copy is gone after the first visit.
    back.addComponent<engine::Button>().addListener([] {
        if (auto* store = progress::LevelManger::ins.get()) {
            store->MainMenu();
        }
    });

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
