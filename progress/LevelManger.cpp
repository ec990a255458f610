#include "progress/LevelManger.hpp"

#include "ads/AdsSequence.hpp"
#include "platform/engine/DamagedFile.hpp"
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
    if (ins.get() == this) {
        removeStaleTemporary();
    }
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

// A read error of any kind counts as no file: the store starts afresh and works on in memory.
// A file that reads but does not decode is kept aside before the fresh save replaces it.
void LevelManger::Load() {
    const auto path = engine().files().resolve(kSaveFileName);
    engine::ReadResult read = engine::Files::read(path);
    if (!read.bytes) {
        if (!read.error.empty()) {
            engine().log().error("saved progress not read: " + read.error);
        }
        return;
    }
    std::optional<LevelData> loaded;
    try {
        loaded = LevelDataCodec::read(*read.bytes);
    } catch (const std::exception& e) {
        engine().log().error("saved progress not read: " + path.string() + ": " + e.what());
    }
    if (loaded) {
        data = std::move(*loaded);
    } else {
        keepDamagedSave();
    }
}

void LevelManger::keepDamagedSave() {
    const auto path = engine().files().resolve(kSaveFileName);
    std::string error;
    if (auto copy = engine::DamagedFile::setAside(path, error)) {
        engine().log().error("damaged save file " + path.string() + " kept as " + copy->string() +
                             "; progress starts afresh");
    } else {
        engine().log().error("damaged save file " + path.string() + " not kept: " + error);
    }
}

// A save killed between writing its temporary file and renaming it leaves that file behind.
void LevelManger::removeStaleTemporary() {
    std::filesystem::path temp = engine().files().resolve(kSaveFileName);
    temp += ".tmp";
    std::error_code ec;
    if (std::filesystem::remove(temp, ec)) {
        engine().log().info("removed the unfinished save " + temp.string());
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
    savedToDisk_ = written.ok;
    if (!written) {
        ++failedSaves_;
        engine().log().error("progress not saved: " + written.error);
    }
}

void LevelManger::LevelCompleted(int star) {
    creditCompleted(star);
    engine().loadScene(engine().activeSceneName());
}

void LevelManger::creditCompleted(int star) {
    credit(engine().prefs().getInt(keys::Complete, 0), star);
}

void LevelManger::Completed(int star) {
    credit(currentLevel, star);
    engine().loadScene(engine().activeSceneName());
}

// A won level keeps its stars, the last one too and whatever was unlocked already; the level after
// it opens when there is one. A save from a build with fewer levels has shorter arrays: a level
// beyond them is not credited.
void LevelManger::credit(int level, int star) {
    if (level < 1 || level > TotalLevels || static_cast<std::size_t>(level) > Stars.size()) {
        return;
    }
    engine().log().info(std::to_string(level));
    Stars[static_cast<std::size_t>(level - 1)] = star;
    if (level < TotalLevels && static_cast<std::size_t>(level) < Levels.size()) {
        Levels[static_cast<std::size_t>(level)] = true;
    }
    Save();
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
