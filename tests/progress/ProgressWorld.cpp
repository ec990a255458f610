/*
 * Builds and runs the level select scene that the progress tests share. A launch creates a new
 * engine on the same data folder, registers the scenes, lets the caller prepare the engine, then
 * loads the level select and steps one frame. The lookups search that live engine, so they need a
 * launch first, while the save helpers work on the file itself and need no run.
 */
#include "tests/progress/ProgressWorld.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Files.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "progress/LevelDataCodec.hpp"

namespace progress_tests {

engine::Template ProgressWorld::buttonTemplate() {
    return {"LevelButton", [](engine::Object& root) {
                engine::Engine& e = root.engine();
                root.addComponent<engine::Image>().sprite = "button";
                auto& button = root.addComponent<engine::Button>();
                // Starts disabled, so a button that can be pressed was enabled by the code under
                // test.
                button.interactable = false;
                auto& levels = root.addComponent<progress::Levels>();
                // The listener holds a reference to the component, so it may only run while that
                // component exists.
                button.addListener([&levels] { levels.Play(); });
                auto hidden = [&](const std::string& name) -> engine::Object& {
                    engine::Object& o = e.createObject(name, &root);
                    o.setActive(false);
                    return o;
                };
                engine::Object& number = hidden("LevelNo");
                levels.btn = engine::refTo(&button);
                levels.LevelNo = engine::refTo(&number.addComponent<engine::Text>());
                levels.CurrentLevel = hidden("Marker").ref();
                // Creation order fixes the indices: Stars[0] is "Star1".
                for (int i = 1; i <= 3; ++i) {
                    levels.Stars.push_back(hidden("Star" + std::to_string(i)).ref());
                }
                // Not made through the hidden helper, so the lock starts out visible.
                levels.LockIcon = e.createObject("Lock", &root).ref();
            }};
}

engine::Engine& ProgressWorld::launch(const std::function<void(engine::Engine&)>& beforeScene) {
    // The previous engine is destroyed before the next one opens the same folder; references into
    // the old run dangle from here on.
    engine_.reset();
    engine::EngineConfig config;
    config.dataDir = dir_.path();
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    // A local copy lets the scene builder capture the layout by value instead of holding on to
    // this object.
    Layout layout = layout_;
    engine_->registerScene("LevelSelect", [layout](engine::Engine& e) {
        engine::Object& first = e.createObject("First");
        engine::Object& second = e.createObject("Second");
        auto& store = e.createObject("Store").addComponent<progress::LevelManger>();
        store.TotalLevels = layout.totalLevels;
        store.zigzag = layout.zigzag;
        store.icons = layout.icons;
        store.icon = layout.icon;
        store.parentFirst = first.ref();
        store.parentSecond = second.ref();
        store.levelButton = buttonTemplate();
    });
    for (const char* name : {"Loading", "InAPp", "GamePlay"}) {
        engine_->registerScene(name, [](engine::Engine&) {});
    }
    // Calling an empty std::function would throw, and empty is the default here.
    if (beforeScene) {
        beforeScene(*engine_);
    }
    engine_->loadSceneNow("LevelSelect");
    engine_->step();
    return *engine_;
}

std::vector<progress::Levels*> ProgressWorld::buttons(int level) const {
    std::vector<progress::Levels*> found;
    for (progress::Levels* b : engine_->findObjectsOfType<progress::Levels>()) {
        // The name must match exactly, so "07" is not level 7. Objects already marked for removal
        // can still be found and are skipped.
        if (b->object().name() == std::to_string(level) && !b->object().removalRequested()) {
            found.push_back(b);
        }
    }
    return found;
}

// With both layouts on, this gives the zig-zag button, which is created first.
progress::Levels& ProgressWorld::button(int level) const {
    auto found = buttons(level);
    if (found.empty()) {
        throw std::runtime_error("no button for level " + std::to_string(level));
    }
    return *found.front();
}

std::string ProgressWorld::containerOf(const progress::Levels& button) const {
    const engine::Transform* parent = button.object().transform().parent();
    return parent == nullptr ? "" : parent->object().name();
}

std::vector<std::uint8_t> ProgressWorld::savedBytes() const {
    // A file that cannot be read gives the same empty result as an empty file.
    return engine::Files::readAll(saveFile()).value_or(std::vector<std::uint8_t>{});
}

std::optional<progress::LevelData> ProgressWorld::saved() const {
    return progress::LevelDataCodec::read(savedBytes());
}

void ProgressWorld::writeSave(const progress::LevelData& data) const {
    // A failed ASSERT returns only from this function, which must therefore be void; the calling
    // test carries on, marked as failed.
    ASSERT_TRUE(engine::Files::writeAtomic(saveFile(), progress::LevelDataCodec::write(data)));
}

}  // namespace progress_tests
