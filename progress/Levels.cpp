/*
 * Draws one level select button from the progress store and starts its level when pressed. Both
 * layouts take the level from the object's name and end in the same draw, which turns level N into
 * index N - 1 of the store's arrays. The store is looked up again in each step and may be absent,
 * in which case nothing is drawn.
 */
#include "progress/Levels.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Image.hpp"
#include "progress/LevelManger.hpp"
#include "progress/PrefKeys.hpp"

namespace progress {

void Levels::onStart() {
    engine().time().setTimeScale(1.0);
    LevelManger* store = LevelManger::ins.get();
    if (store == nullptr) {
        return;
    }
    if (store->zigzag) {
        InitializeLevel();
    }
    if (store->icons) {
        InitializeIcons();
    }
}

std::optional<int> Levels::levelNumber() const {
    const std::string& name = object().name();
    if (name.empty() || name[0] == '0') {
        return std::nullopt;
    }
    // from_chars stops quietly at the first character it cannot use, so the end must be checked as
    // well as the error: "12" gives 12, while "12a", "-3" and a number too large for int give
    // nothing.
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

void Levels::InitializeLevel() {
    if (auto level = levelNumber()) {
        draw(*level, true);
    }
}

void Levels::InitializeIcons() {
    auto level = levelNumber();
    LevelManger* store = LevelManger::ins.get();
    if (!level || store == nullptr) {
        return;
    }
    // Level 3 takes icon[2]; a level past the end of the list keeps the sprite it had.
    const auto index = static_cast<std::size_t>(*level - 1);
    if (btn && index < store->icon.size()) {
        if (auto* image = btn->object().getComponent<engine::Image>()) {
            image->sprite = store->icon[index];
        }
    }
    draw(*level, false);
}

void Levels::draw(int level, bool logStars) {
    LevelManger* store = LevelManger::ins.get();
    if (store == nullptr) {
        return;
    }
    if (LevelNo) {
        LevelNo->text = object().name();
    }
    // A save from a build with fewer levels has shorter arrays: a level it has no entry for
    // stays as the template drew it, locked.
    const auto index = static_cast<std::size_t>(level - 1);
    if (index >= store->Stars.size() || index >= store->Levels.size()) {
        return;
    }
    const std::int32_t stars = store->Stars[index];
    if (logStars) {
        engine().log().info(std::to_string(stars));
    }
    Unlock = store->Levels[index];
    if (Unlock) {
        if (LockIcon) {
            LockIcon->setActive(false);
        }
        if (btn) {
            btn->interactable = true;
        }
        if (LevelNo) {
            LevelNo->object().setActive(true);
        }
    }
    // The current level shows its marker instead of stars, even if it has already earned some.
    if (store->currentLevel == level) {
        if (CurrentLevel) {
            CurrentLevel->setActive(true);
        }
    } else if (stars > 0) {
        // A damaged count above the pictures there are shows them all.
        const auto shown = std::min(static_cast<std::size_t>(stars), Stars.size());
        for (std::size_t i = 0; i < shown; ++i) {
            if (Stars[i]) {
                Stars[i]->setActive(true);
            }
        }
    }
}

void Levels::Play() {
    auto level = levelNumber();
    if (!level) {
        return;
    }
    // Both keys must be written before the scene change, since LevelCompleted later credits the
    // level found under "Complete".
    engine().prefs().setInt(keys::CurrentLevel, *level);
    engine().prefs().setInt(keys::Complete, *level);
    engine().loadScene(kLoadingScene);
}

}  // namespace progress
