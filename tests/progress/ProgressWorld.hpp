#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "progress/LevelData.hpp"
#include "progress/LevelManger.hpp"
#include "progress/Levels.hpp"
#include "tests/support/TestEngine.hpp"

namespace progress_tests {

// A data folder that outlives the runs of the game made on it, and a level select scene like the
// game's: a progress store with a button template that starts locked, two containers, and empty
// scenes for every place the store and the buttons lead to.
class ProgressWorld {
public:
    struct Layout {
        int totalLevels = 5;
        bool zigzag = true;
        bool icons = false;
        std::vector<std::string> icon;
    };

    explicit ProgressWorld(int totalLevels = 5, bool zigzag = true, bool icons = false,
                           std::vector<std::string> icon = {})
        : layout_{totalLevels, zigzag, icons, std::move(icon)} {}

    // Starts a run of the game on the folder (ending the previous one) and opens the level select
    // scene; one frame later every button has drawn itself.
    // `beforeScene` runs on the new engine first (to bring the objects of an earlier scene).
    engine::Engine& launch(const std::function<void(engine::Engine&)>& beforeScene = {});
    // Ends the current run, as closing the app does.
    void quit() { engine_.reset(); }
    engine::Engine& engine() { return *engine_; }
    void step() { engine_->step(); }

    progress::LevelManger& store() { return *progress::LevelManger::ins; }
    // The buttons of `level` now in the scene, in creation order.
    std::vector<progress::Levels*> buttons(int level) const;
    progress::Levels& button(int level) const;
    // The container a button was put in.
    std::string containerOf(const progress::Levels& button) const;

    std::filesystem::path saveFile() const { return dir_.path() / "LevelData.dat"; }
    std::vector<std::uint8_t> savedBytes() const;
    std::optional<progress::LevelData> saved() const;
    void writeSave(const progress::LevelData& data) const;
    const std::filesystem::path& dataDir() const { return dir_.path(); }

    static engine::Template buttonTemplate();

private:
    testing_support::TempDir dir_;
    Layout layout_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace progress_tests
