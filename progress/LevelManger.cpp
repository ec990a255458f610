#include "progress/LevelManger.hpp"

#include "ads/AdsSequence.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "progress/LevelDataCodec.hpp"
#include "progress/PrefKeys.hpp"

namespace progress {
namespace {
constexpr const char* kCharacterShopScene = "InAPp";
constexpr int kMenuBanner = 0;
constexpr int kMenuNative = 1;
constexpr float kZigzagScale = 0.8f;
constexpr float kIconScale = 1.0f;
}  // namespace

void LevelManger::onCreate() {
    MakeSingleton();
    if (zigzag) {
        InitializeLevel();
    }
    if (icons) {
        InitializeIcon();
    }
    InitializVariables();
}

void LevelManger::onEnable() {
    // Until the sequencer exists (or its ad file has arrived) an ad request does nothing.
    if (auto* sequence = ads::AdsSequence::instance.get()) {
        sequence->ShowBannerAds(kMenuBanner);
        sequence->ShowNativeAds(kMenuNative);
    }
}

void LevelManger::onDisable() {
    if (auto* sequence = ads::AdsSequence::instance.get()) {
        sequence->DestroyBannerAds();
        sequence->NativeDestroy();
    }
}

void LevelManger::MakeSingleton() {
    if (ins) {
        // The rest of the creation step still runs on this copy: it builds this visit's grid.
        engine().remove(object());
        return;
    }
    ins = engine::refTo(this);
    engine().keepAcrossLoads(object());
}

void LevelManger::InitializVariables() {
    Load();
    if (!data || data->IsGameStartedFirstTime) {
        freshProgress();
        IsGameStartedFirstTime = false;
        data = LevelData(Stars, highScore, Levels, IsGameStartedFirstTime);
        Save();
        Load();
    } else {
        Stars = data->Stars;
        highScore = data->highScore;
        Levels = data->Levels;
        IsGameStartedFirstTime = data->IsGameStartedFirstTime;
    }
    findCurrentLevel();
}

void LevelManger::freshProgress() {
    const auto count = static_cast<std::size_t>(TotalLevels < 1 ? 1 : TotalLevels);
    Stars.assign(count, 0);
    highScore = 0;
    Levels.assign(count, false);
    Levels[0] = true;
}

void LevelManger::findCurrentLevel() {
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        if (Levels[i]) {
            currentLevel = static_cast<std::int32_t>(i + 1);
        }
    }
}

void LevelManger::Load() {
    auto bytes = engine::Files::readAll(engine().files().resolve(kSaveFileName));
    if (!bytes) {
        return;
    }
    if (auto loaded = LevelDataCodec::read(*bytes)) {
        data = std::move(*loaded);
    }
}

void LevelManger::Save() {
    if (!data) {
        return;
    }
    data->Stars = Stars;
    data->highScore = highScore;
    data->Levels = Levels;
    data->IsGameStartedFirstTime = IsGameStartedFirstTime;
    // Replaced in one step: an interrupted or failed save leaves the previous file whole.
    auto written = engine::Files::writeAtomic(engine().files().resolve(kSaveFileName),
                                              LevelDataCodec::write(*data));
    if (!written) {
        engine().log().error("progress not saved: " + written.error);
    }
}

void LevelManger::LevelCompleted(int star) {
    credit(engine().prefs().getInt(keys::Complete, 0), star);
}

void LevelManger::Completed(int star) {
    credit(currentLevel, star);
}

void LevelManger::credit(int level, int star) {
    // A save from a build with fewer levels has shorter arrays: a level beyond them is not
    // credited.
    const bool inArrays = level >= 1 && static_cast<std::size_t>(level) < Levels.size() &&
                          static_cast<std::size_t>(level) <= Stars.size();
    if (currentLevel < TotalLevels && level >= 1 && level < TotalLevels && inArrays) {
        engine().log().info(std::to_string(level));
        Levels[static_cast<std::size_t>(level)] = true;
        Stars[static_cast<std::size_t>(level - 1)] = star;
        Save();
    }
    engine().loadScene(engine().activeSceneName());
}

void LevelManger::Reset() {
    freshProgress();
    IsGameStartedFirstTime = true;
    data = LevelData(Stars, highScore, Levels, IsGameStartedFirstTime);
    findCurrentLevel();
    Save();
    engine().loadScene(engine().activeSceneName());
}

void LevelManger::MainMenu() {
    engine().loadScene(kCharacterShopScene);
}

void LevelManger::InitializeLevel() {
    for (int i = 1; i <= TotalLevels; ++i) {
        makeButton(i, i % 2 == 1 ? parentFirst : parentSecond, kZigzagScale);
    }
}

void LevelManger::InitializeIcon() {
    for (int i = 1; i <= TotalLevels; ++i) {
        makeButton(i, parentFirst, kIconScale);
    }
}

void LevelManger::makeButton(int level, const engine::Ref<engine::Object>& parent, float scale) {
    engine::Object& button = engine().instantiate(levelButton);
    if (engine::Object* container = parent.get()) {
        button.transform().setParent(&container->transform(), true);
    }
    button.transform().setLocalScale(glm::vec3(scale));
    button.setName(std::to_string(level));
}

}  // namespace progress
